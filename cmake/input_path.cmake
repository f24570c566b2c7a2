# POSNEG_INPUT_PATH: the one file the program reads, fixed when it is built.
#
# The program's home is a Windows drive; elsewhere the drive letter maps the
# way WSL mounts Windows drives: M:\a\b becomes /mnt/m/a/b.
set(POSNEG_WINDOWS_PATH [[M:\Pelmorand\TRUNO\Harjutused\Rivuld.txt]])

# posneg_split_windows_path(PATH DRIVE REST): sets DRIVE to the drive letter
# of PATH, such as M:\a\b, in lower case (m), and REST to the rest of the
# path after the drive's backslash, with slashes (a/b).
function(posneg_split_windows_path path drive_var rest_var)
    string(SUBSTRING "${path}" 0 1 drive)
    string(TOLOWER "${drive}" drive)
    string(SUBSTRING "${path}" 3 -1 rest)
    string(REPLACE [[\]] / rest "${rest}")
    set(${drive_var} "${drive}" PARENT_SCOPE)
    set(${rest_var} "${rest}" PARENT_SCOPE)
endfunction()

posneg_split_windows_path("${POSNEG_WINDOWS_PATH}" drive rest)
set(POSNEG_LINUX_PATH "/mnt/${drive}/${rest}")

if(WIN32)
    set(default_path "${POSNEG_WINDOWS_PATH}")
else()
    set(default_path "${POSNEG_LINUX_PATH}")
endif()
set(POSNEG_INPUT_PATH "${default_path}" CACHE STRING
    "The file posneg reads; fixed at build time, nothing at run time changes it")

# posneg_c_string(VAR TEXT): TEXT escaped for a C++ string literal.
function(posneg_c_string var text)
    string(REPLACE [[\]] [[\\]] text "${text}")
    string(REPLACE [["]] [[\"]] text "${text}")
    set(${var} "${text}" PARENT_SCOPE)
endfunction()

# posneg_program(TARGET PATH): the program, built to read PATH.
function(posneg_program target path)
    posneg_c_string(POSNEG_INPUT_PATH_ESCAPED "${path}")
    set(generated "${CMAKE_CURRENT_BINARY_DIR}/${target}_include")
    configure_file("${PROJECT_SOURCE_DIR}/cmake/input_path.hpp.in"
        "${generated}/input_path.hpp" @ONLY)
    add_executable(${target} "${PROJECT_SOURCE_DIR}/src/main.cpp")
    target_include_directories(${target} PRIVATE "${generated}")
    target_link_libraries(${target} PRIVATE posneg_core posneg_options posneg_program_options)
    if(NOT WIN32)
        # The program uses nothing of the C++ runtime: it does not load it.
        target_link_options(${target} PRIVATE -Wl,--as-needed)
    endif()
endfunction()
