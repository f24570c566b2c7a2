# The 64-bit Windows console program; its tests run under Wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(POSNEG_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
# 64-bit Wine's loader, wherever this system keeps it.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../tests/wine64")
