# The 32-bit Windows console program (PE32), the program's original target.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(POSNEG_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
