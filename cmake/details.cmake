# A Windows program's details, which Properties shows: its version resource,
# compiled by windres from src/posneg.rc.in.
enable_language(RC)
# windres hands a file's name to its preprocessor through a shell, which
# would expand a $ in it: the resource comes on standard input instead.
set(CMAKE_RC_COMPILE_OBJECT "<CMAKE_RC_COMPILER> -O coff <DEFINES> <INCLUDES> <FLAGS> -J rc -o <OBJECT> < <SOURCE>")

# posneg_rc_string(VAR TEXT): TEXT escaped for a string of a resource, where
# a quote is written twice and a backslash escapes.
function(posneg_rc_string var text)
    string(REPLACE [[\]] [[\\]] text "${text}")
    string(REPLACE [["]] [[""]] text "${text}")
    set(${var} "${text}" PARENT_SCOPE)
endfunction()

# posneg_details(TARGET VERSION DESCRIPTION COPYRIGHT): TARGET's version
# resource. Windows's four numbers are VERSION's, and 0 for each that it
# leaves out (1.1 is 1,1,0,0). The resource is an object library of its own,
# so that no compiler option reaches the resource compiler.
function(posneg_details target version description copyright)
    string(REPLACE . ";" version_numbers "${version};0;0;0")
    list(SUBLIST version_numbers 0 4 version_numbers)
    list(JOIN version_numbers , version_numbers)
    posneg_rc_string(description "${description}")
    posneg_rc_string(copyright "${copyright}")
    configure_file("${PROJECT_SOURCE_DIR}/src/posneg.rc.in" ${target}.rc @ONLY)
    add_library(${target}_details OBJECT "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_details>)
endfunction()
