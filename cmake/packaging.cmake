# Installation (the program and its man page) and packages: a .deb on Linux,
# a ZIP for each Windows build.
include(GNUInstallDirs)

# The man page names the path this build reads; a backslash is \e in roff.
string(REPLACE [[\]] [[\e]] POSNEG_INPUT_PATH_ROFF "${POSNEG_INPUT_PATH}")
configure_file("${PROJECT_SOURCE_DIR}/doc/posneg.1.in" "${PROJECT_BINARY_DIR}/posneg.1" @ONLY)

install(TARGETS posneg RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${PROJECT_BINARY_DIR}/posneg.1" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

set(CPACK_PACKAGE_NAME posneg)
set(CPACK_PACKAGE_VENDOR posneg)
set(CPACK_PACKAGE_CONTACT "posneg developers <posneg@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)
if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_SYSTEM_NAME "windows-${CMAKE_SYSTEM_PROCESSOR}")
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
