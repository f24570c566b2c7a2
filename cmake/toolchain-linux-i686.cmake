# 32-bit x86 Linux: a 32-bit build, its file offsets 64 bits all the same.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(POSNEG_CROSS_TRIPLE i686-linux-gnu)
set(POSNEG_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
