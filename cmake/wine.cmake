# Tests of a Windows build run under Wine (the toolchain's emulator), in a
# prefix of their own whose drive of the fixed path is a folder the tests
# own, so that the program reads its real fixed path, there as
# POSNEG_WINE_INPUT.
set(POSNEG_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
posneg_split_windows_path("${POSNEG_INPUT_PATH}" drive rest)
# C: is the prefix's own, Z: the whole file system.
if(drive MATCHES "^[cz]$")
    message(FATAL_ERROR "The tests under Wine need the fixed path on a drive of their own, not ${drive}:")
endif()
set(POSNEG_WINE_DRIVE "${CMAKE_BINARY_DIR}/wine-drive-${drive}")
set(POSNEG_WINE_INPUT "${POSNEG_WINE_DRIVE}/${rest}")
execute_process(COMMAND bash "${PROJECT_SOURCE_DIR}/tests/wine-paths" wineserver
    OUTPUT_VARIABLE POSNEG_WINESERVER OUTPUT_STRIP_TRAILING_WHITESPACE)
# Wine looks for a desktop session's runtime folder and complains on standard
# error when there is none, as in a container or on a CI runner; a folder of
# the tests' own keeps its words apart from the program's. Wine names files
# on Linux in the locale's character set: UTF-8, so that any letter of a
# Windows path can be named there.
set(POSNEG_WINE_ENVIRONMENT "WINEPREFIX=${POSNEG_WINE_PREFIX}" "WINEDEBUG=-all"
    "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/wine-runtime" "LC_ALL=C.UTF-8")

set(prefix_script "${PROJECT_SOURCE_DIR}/tests/wine-prefix")
add_test(NAME wine_start COMMAND bash "${prefix_script}" start "${POSNEG_WINESERVER}"
    "${CMAKE_CROSSCOMPILING_EMULATOR}" "${POSNEG_WINE_DRIVE}" "${drive}:" ${timeout})
add_test(NAME wine_stop COMMAND bash "${prefix_script}" stop "${POSNEG_WINESERVER}")
set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine)

# The program on a console, with a terminal for the console; its ZIP, its
# headers, and its program unpacked from there.
add_executable(console_processes "${PROJECT_SOURCE_DIR}/tests/console_processes.cpp")
add_test(NAME console_messages COMMAND bash "${PROJECT_SOURCE_DIR}/tests/wine-console"
    "${CMAKE_CROSSCOMPILING_EMULATOR}" "$<TARGET_FILE:posneg>" "${POSNEG_WINE_INPUT}"
    "$<TARGET_FILE:console_processes>")
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(pe_magic PE32)
else()
    set(pe_magic PE32+)
endif()
add_test(NAME zip COMMAND bash "${PROJECT_SOURCE_DIR}/tests/zip-check"
    "${POSNEG_ZIP}" "${CMAKE_CROSSCOMPILING_EMULATOR}"
    "${POSNEG_INPUT_PATH}" "${POSNEG_WINE_INPUT}" ${pe_magic})
set_tests_properties(zip PROPERTIES FIXTURES_REQUIRED "wine;package")
set_tests_properties(console_messages PROPERTIES FIXTURES_REQUIRED wine SKIP_RETURN_CODE 77)
set_tests_properties(wine_start wine_stop console_messages zip PROPERTIES
    RESOURCE_LOCK posneg_e2e_input ENVIRONMENT "${POSNEG_WINE_ENVIRONMENT}")
