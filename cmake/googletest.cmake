# GoogleTest: Debian's build where it fits the target; for a cross build, the
# same version compiled from the sources Debian ships in /usr/src/googletest.
find_package(GTest QUIET)
if(NOT GTest_FOUND)
    set(POSNEG_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory("${POSNEG_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
endif()
