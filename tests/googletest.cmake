# GoogleTest: Debian's build where it fits the target; for a cross build, or
# where only the sources are here, the same version compiled from them.
find_package(GTest QUIET)
if(NOT GTest_FOUND)
    # Where they are, if not there: tests/legs fetches them without root.
    if(DEFINED ENV{POSNEG_GOOGLETEST_SOURCE})
        set(googletest_source "$ENV{POSNEG_GOOGLETEST_SOURCE}")
    else()
        set(googletest_source /usr/src/googletest)
    endif()
    set(POSNEG_GOOGLETEST_SOURCE "${googletest_source}" CACHE PATH "GoogleTest's sources")
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory("${POSNEG_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
endif()
