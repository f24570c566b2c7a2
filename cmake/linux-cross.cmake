# Shared by the Linux cross toolchain files: Debian's cross compiler for the
# triple in POSNEG_CROSS_TRIPLE, its tests run under qemu-user's emulator
# POSNEG_QEMU with the target's libraries, no binfmt handler needed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${POSNEG_CROSS_TRIPLE}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR ${POSNEG_QEMU} -L /usr/${POSNEG_CROSS_TRIPLE})

set(CMAKE_FIND_ROOT_PATH /usr/${POSNEG_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
