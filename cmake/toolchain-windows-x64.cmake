# The 64-bit Windows console program; its tests run under 64-bit Wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(POSNEG_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
execute_process(COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/../tests/wine-paths" wine64
    OUTPUT_VARIABLE CMAKE_CROSSCOMPILING_EMULATOR OUTPUT_STRIP_TRAILING_WHITESPACE)
