# 64-bit IBM Z Linux: a big-endian build.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(POSNEG_CROSS_TRIPLE s390x-linux-gnu)
set(POSNEG_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
