# Tests of a Windows build run under Wine (the toolchain's emulator), in a
# prefix of their own whose drive M: is a folder the tests own, so that the
# program reads its real fixed path.
set(POSNEG_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
set(POSNEG_WINE_DRIVE_M "${CMAKE_BINARY_DIR}/wine-drive-m")
# Wine looks for a desktop session's runtime folder and complains on standard
# error when there is none, as in a container or on a CI runner; a folder of
# the tests' own keeps its words apart from the program's.
set(POSNEG_WINE_ENVIRONMENT "WINEPREFIX=${POSNEG_WINE_PREFIX}" "WINEDEBUG=-all"
    "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/wine-runtime")
set(wine_prefix_script "${PROJECT_SOURCE_DIR}/tests/wine-prefix")

add_test(NAME wine_start COMMAND bash "${wine_prefix_script}" start "${POSNEG_WINE_PREFIX}"
    "${CMAKE_CROSSCOMPILING_EMULATOR}" "${POSNEG_WINE_DRIVE_M}")
add_test(NAME wine_stop COMMAND bash "${wine_prefix_script}" stop "${POSNEG_WINE_PREFIX}")
set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${POSNEG_WINE_ENVIRONMENT}")
set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine)

# posneg_add_gtest(TARGET [PROPERTY VALUE ...]): one test for the whole
# binary, run in the prefix, since each Wine start costs time.
function(posneg_add_gtest target)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES
        FIXTURES_REQUIRED wine
        ENVIRONMENT "${POSNEG_WINE_ENVIRONMENT}"
        ${ARGN})
endfunction()
