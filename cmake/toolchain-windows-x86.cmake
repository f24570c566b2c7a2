# The 32-bit Windows console program (PE32), the program's original target;
# its tests run under 32-bit Wine.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(POSNEG_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
# 32-bit Wine's loader as this machine runs it: natively, or under qemu-i386.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../tests/wine32")
