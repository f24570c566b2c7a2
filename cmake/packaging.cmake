# Installation and packages: on Linux the program, its man page, licence and
# changelog, and a .deb; on Windows a ZIP for each build that holds
# posneg.exe, LICENSE.txt and README.txt in one folder, the texts with CR LF.
include(GNUInstallDirs)
include(without_drive)

set(CPACK_PACKAGE_NAME posneg)
set(CPACK_PACKAGE_VENDOR posneg)
set(CPACK_PACKAGE_CONTACT "posneg developers <posneg@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The long description is the README's first paragraph, its code marks
# dropped. README.txt and the man page take it too, roff with its minus
# signs as \-.
file(READ "${PROJECT_SOURCE_DIR}/README.md" readme)
string(REGEX MATCH "\n\n(([^\n]+\n)*[^\n]+)" description "${readme}")
string(REPLACE "`" "" POSNEG_DESCRIPTION "${CMAKE_MATCH_1}")
string(REPLACE "-" [[\-]] POSNEG_DESCRIPTION_ROFF "${POSNEG_DESCRIPTION}")
# README.txt's first paragraph in Estonian is the Estonian man page's.
file(READ "${PROJECT_SOURCE_DIR}/doc/README.txt.in" readme_txt)
string(REGEX MATCH "English below\\)\n\n(([^\n]+\n)*[^\n]+)" description "${readme_txt}")
string(REPLACE "-" [[\-]] POSNEG_DESCRIPTION_ET_ROFF "${CMAKE_MATCH_1}")
set(CPACK_PACKAGE_DESCRIPTION "${POSNEG_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)

if(WIN32)
    # Windows users open them in Notepad: CR LF line ends. README.txt.in
    # starts with a byte-order mark, because Notepad before Windows 10 reads
    # a text without one in the ANSI code page, and would garble its ä.
    # configure_file gives CR LF to the template's own lines, not to the
    # lines inside a value, so the description gets its CR LF here.
    string(REPLACE "\n" "\r\n" POSNEG_DESCRIPTION "${POSNEG_DESCRIPTION}")
    configure_file("${PROJECT_SOURCE_DIR}/LICENSE" LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
    configure_file("${PROJECT_SOURCE_DIR}/doc/README.txt.in" README.txt @ONLY NEWLINE_STYLE CRLF)
    install(TARGETS posneg RUNTIME DESTINATION .)
    install(FILES "${PROJECT_BINARY_DIR}/LICENSE.txt" "${PROJECT_BINARY_DIR}/README.txt" DESTINATION .)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR}")
    set(POSNEG_ZIP "${PROJECT_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.zip")
else()
    # The man page names the path this build reads; a backslash is \e in roff.
    # Its date is the build's, or SOURCE_DATE_EPOCH's where that is set.
    string(REPLACE [[\]] [[\e]] POSNEG_INPUT_PATH_ROFF "${POSNEG_INPUT_PATH}")
    string(TIMESTAMP POSNEG_DATE "%Y-%m-%d" UTC)
    # The manual in English, and in Estonian (posneg.et.1), which man shows
    # where the language is Estonian.
    configure_file("${PROJECT_SOURCE_DIR}/doc/posneg.1.in" posneg.1 @ONLY)
    configure_file("${PROJECT_SOURCE_DIR}/doc/posneg.et.1.in" posneg.et.1 @ONLY)

    # Debian's layout: the man pages and changelog compressed, reproducibly;
    # the licence as a machine-readable copyright file.
    add_custom_command(OUTPUT posneg.1.gz posneg.et.1.gz changelog.gz
        COMMAND gzip -9n -c posneg.1 > posneg.1.gz
        COMMAND gzip -9n -c posneg.et.1 > posneg.et.1.gz
        COMMAND gzip -9n -c "${PROJECT_SOURCE_DIR}/doc/changelog" > changelog.gz
        DEPENDS posneg.1 posneg.et.1 "${PROJECT_SOURCE_DIR}/doc/changelog"
        VERBATIM)
    add_custom_target(posneg_docs ALL DEPENDS posneg.1.gz posneg.et.1.gz changelog.gz)

    # The licence's text without its first lines: its name and the copyright
    # line, which the Copyright field takes without "Copyright (c)".
    string(REGEX REPLACE "^Copyright (\\(c\\) )?" "" holders "${POSNEG_COPYRIGHT}")
    file(READ "${PROJECT_SOURCE_DIR}/LICENSE" license)
    string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" license "${license}")
    string(REGEX REPLACE "\n+$" "" license "${license}")
    string(REPLACE "\n\n" "\n.\n" license "${license}")
    string(REPLACE "\n" "\n " license "${license}")
    configure_file("${PROJECT_SOURCE_DIR}/doc/copyright.in" copyright @ONLY)

    install(TARGETS posneg RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
    install(FILES "${PROJECT_BINARY_DIR}/posneg.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
    install(FILES "${PROJECT_BINARY_DIR}/posneg.et.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/et/man1"
        RENAME posneg.1.gz)
    install(FILES "${PROJECT_BINARY_DIR}/copyright" "${PROJECT_BINARY_DIR}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")
    install(FILES "${PROJECT_SOURCE_DIR}/doc/lintian-overrides"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME posneg)
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
