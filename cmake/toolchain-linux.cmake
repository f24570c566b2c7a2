# Linux on another processor: Debian's cross compiler for the triple in
# POSNEG_CROSS_TRIPLE, which the preset sets, such as aarch64-linux-gnu.
# Its tests run under qemu-user's emulator for the processor, with the
# target's libraries, no binfmt handler needed.
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${POSNEG_CROSS_TRIPLE}")
string(REPLACE i686 i386 qemu "qemu-${CMAKE_SYSTEM_PROCESSOR}")
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${POSNEG_CROSS_TRIPLE}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu} -L /usr/${POSNEG_CROSS_TRIPLE})

set(CMAKE_FIND_ROOT_PATH /usr/${POSNEG_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
