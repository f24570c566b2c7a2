# Tests of a Windows build under Wine. It takes timeout, the tests' bound,
# from tests/CMakeLists.txt, and POSNEG_ZIP, the package, from
# cmake/packaging.cmake. It sets Wine's loader as the emulator of the tests'
# programs, and POSNEG_WINE_ENVIRONMENT for the tests that run under Wine.
#
# They run in a prefix of their own. The fixed path's drive there is a folder
# that the tests own (drive_c for C:), so that the program reads its real
# fixed path, which is POSNEG_WINE_INPUT on Linux.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/wine/wine32")
    set(pe_magic PE32)
else()
    execute_process(COMMAND bash "${PROJECT_SOURCE_DIR}/wine/wine-paths" wine64
        OUTPUT_VARIABLE CMAKE_CROSSCOMPILING_EMULATOR OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(pe_magic PE32+)
endif()
set(POSNEG_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
string(TOLOWER "${POSNEG_DRIVE_LETTER}" drive)
if(drive STREQUAL "z")
    message(FATAL_ERROR "The tests under Wine cannot use a fixed path on Z: (${POSNEG_INPUT_PATH}): "
        "Z: is Wine's view of the whole Linux file system, not a folder that the tests can own")
elseif(drive STREQUAL "c")
    set(POSNEG_WINE_DRIVE "${POSNEG_WINE_PREFIX}/drive_c")
else()
    set(POSNEG_WINE_DRIVE "${CMAKE_BINARY_DIR}/wine-drive-${drive}")
endif()
set(POSNEG_WINE_INPUT "${POSNEG_WINE_DRIVE}/${POSNEG_BELOW_DRIVE}")
execute_process(COMMAND bash "${PROJECT_SOURCE_DIR}/wine/wine-paths" wineserver
    OUTPUT_VARIABLE POSNEG_WINESERVER OUTPUT_STRIP_TRAILING_WHITESPACE)
# Wine looks for a desktop session's runtime folder and complains on standard
# error when there is none, as in a container or on a CI runner; a folder of
# the tests' own keeps its words apart from the program's. Wine names files
# on Linux in the locale's character set: UTF-8, so that any letter of a
# Windows path can be named there. A program starts and runs slower under
# Wine than natively: a run of it may take ten times as long.
set(POSNEG_WINE_ENVIRONMENT "WINEPREFIX=${POSNEG_WINE_PREFIX}" "WINEDEBUG=-all"
    "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/wine-runtime" "LC_ALL=C.UTF-8" "POSNEG_E2E_SLOWDOWN=10")

set(prefix_script "${PROJECT_SOURCE_DIR}/wine/wine-prefix")
add_test(NAME wine_start COMMAND bash "${prefix_script}" start "${POSNEG_WINESERVER}"
    "${CMAKE_CROSSCOMPILING_EMULATOR}" "${POSNEG_WINE_DRIVE}" "${drive}:" ${timeout}
    "${POSNEG_WINE_INPUT}" "${POSNEG_INPUT_PATH}")
add_test(NAME wine_stop COMMAND bash "${prefix_script}" stop "${POSNEG_WINESERVER}")
set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine)

# The program on a console, with a terminal for the console, and in a
# console with no window; its ZIP, its headers, and its program unpacked
# from there.
add_executable(console_probe "${CMAKE_CURRENT_LIST_DIR}/console_probe.cpp")
target_link_options(console_probe PRIVATE -municode)
target_link_libraries(console_probe PRIVATE posneg_core)
add_test(NAME console_messages COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/wine-console"
    "${CMAKE_CROSSCOMPILING_EMULATOR}" "$<TARGET_FILE:posneg>" "${POSNEG_WINE_INPUT}"
    "$<TARGET_FILE:console_probe>" "${POSNEG_INPUT_PATH}")
set_tests_properties(console_messages PROPERTIES FIXTURES_REQUIRED wine SKIP_RETURN_CODE 77)
set_tests_properties(wine_start wine_stop console_messages PROPERTIES
    RESOURCE_LOCK posneg_e2e_input ENVIRONMENT "${POSNEG_WINE_ENVIRONMENT}")
# An instrumented build makes no package.
if(NOT POSNEG_COVERAGE)
    add_test(NAME zip COMMAND bash "${PROJECT_SOURCE_DIR}/release/zip-check"
        "${POSNEG_ZIP}" "${CMAKE_CROSSCOMPILING_EMULATOR}"
        "${PROJECT_BINARY_DIR}" "${POSNEG_WINE_INPUT}" ${pe_magic})
    set_tests_properties(zip PROPERTIES FIXTURES_REQUIRED "wine;package" RESOURCE_LOCK posneg_e2e_input
        ENVIRONMENT "${POSNEG_WINE_ENVIRONMENT}")
endif()
