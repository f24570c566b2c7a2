# Shared by the Windows toolchain files: Debian's mingw-w64 for the triple in
# POSNEG_MINGW_TRIPLE. The posix thread flavour: GoogleTest, which the tests
# under Wine link, needs std::mutex, which GCC 12's win32 flavour lacks; the
# static link below puts winpthread inside the .exe, so it needs no DLL.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${POSNEG_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${POSNEG_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${POSNEG_MINGW_TRIPLE}-windres)
# windres's own preprocessor is the triple's gcc, an alternatives link that
# the machine sets: it is named, with the arguments windres then leaves out.
set(CMAKE_RC_FLAGS_INIT "--preprocessor=${CMAKE_C_COMPILER} --preprocessor-arg=-E --preprocessor-arg=-xc-header \
--preprocessor-arg=-DRC_INVOKED")

set(CMAKE_FIND_ROOT_PATH /usr/${POSNEG_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static: no libstdc++ or libgcc DLL beside the .exe. No time stamp in its
# header, so that the same sources make the same bytes whenever they are
# built.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
