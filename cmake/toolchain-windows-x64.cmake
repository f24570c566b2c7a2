# The 64-bit Windows console program; its tests run under 64-bit Wine, whose
# loader is in /usr/lib/wine on Debian 12 and 13, in the multiarch folder on
# later releases.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(POSNEG_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
find_program(POSNEG_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(POSNEG_WINE64 wine PATHS /usr/lib/x86_64-linux-gnu/wine NO_DEFAULT_PATH)
set(CMAKE_CROSSCOMPILING_EMULATOR "${POSNEG_WINE64}")
