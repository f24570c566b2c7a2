# Tests of a Windows build run under Wine (the toolchain's emulator), in a
# prefix of their own whose drive M: is a folder the tests own, so that the
# program reads its real fixed path.
set(POSNEG_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
set(POSNEG_WINE_DRIVE_M "${CMAKE_BINARY_DIR}/wine-drive-m")
set(wine_prefix_script "${PROJECT_SOURCE_DIR}/tests/wine-prefix")

add_test(NAME wine_start COMMAND bash "${wine_prefix_script}" start "${POSNEG_WINE_PREFIX}"
    "${CMAKE_CROSSCOMPILING_EMULATOR}" "${POSNEG_WINE_DRIVE_M}")
add_test(NAME wine_stop COMMAND bash "${wine_prefix_script}" stop "${POSNEG_WINE_PREFIX}")
set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine)

# posneg_add_gtest(TARGET [PROPERTY VALUE ...]): one test for the whole
# binary, run in the prefix, since each Wine start costs time.
function(posneg_add_gtest target)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES
        FIXTURES_REQUIRED wine
        ENVIRONMENT "WINEPREFIX=${POSNEG_WINE_PREFIX};WINEDEBUG=-all"
        ${ARGN})
endfunction()
