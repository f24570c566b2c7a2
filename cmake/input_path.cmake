# POSNEG_INPUT_PATH: the one file the program reads, fixed when it is built.
#
# The program's home is a Windows drive; elsewhere the drive letter maps the
# way WSL mounts Windows drives: M:\a\b becomes /mnt/m/a/b.
set(POSNEG_WINDOWS_PATH [[M:\Pelmorand\TRUNO\Harjutused\Rivuld.txt]])

# posneg_windows_pieces(PATH): splits the Windows path PATH, such as
# m:\a\b\f.txt, into POSNEG_DRIVE (M:), POSNEG_DRIVE_LETTER (M),
# POSNEG_FILE (M:\a\b\f.txt), POSNEG_FOLDER (M:\a\b) and
# POSNEG_BELOW_DRIVE, the rest after the drive with slashes (a/b/f.txt).
function(posneg_windows_pieces path)
    string(REGEX MATCH [[^(.):\\(.*)$]] matched "${path}")
    string(TOUPPER "${CMAKE_MATCH_1}" letter)
    set(file "${letter}:\\${CMAKE_MATCH_2}")
    string(REPLACE [[\]] / below_drive "${CMAKE_MATCH_2}")
    string(REGEX REPLACE [[\\[^\\]*$]] "" folder "${file}")
    set(POSNEG_DRIVE_LETTER "${letter}" PARENT_SCOPE)
    set(POSNEG_DRIVE "${letter}:" PARENT_SCOPE)
    set(POSNEG_FILE "${file}" PARENT_SCOPE)
    set(POSNEG_FOLDER "${folder}" PARENT_SCOPE)
    set(POSNEG_BELOW_DRIVE "${below_drive}" PARENT_SCOPE)
endfunction()

# The home's path on Linux, as WSL mounts it (/mnt/m), and the file's
# folder there.
posneg_windows_pieces("${POSNEG_WINDOWS_PATH}")
string(TOLOWER "/mnt/${POSNEG_DRIVE_LETTER}" POSNEG_WSL_DRIVE)
set(POSNEG_LINUX_PATH "${POSNEG_WSL_DRIVE}/${POSNEG_BELOW_DRIVE}")
get_filename_component(POSNEG_LINUX_FOLDER "${POSNEG_LINUX_PATH}" DIRECTORY)

# On Windows the path is a wide literal (L"..."), which the compiler writes
# in UTF-16, as the system's calls take it.
if(WIN32)
    set(default_path "${POSNEG_WINDOWS_PATH}")
    set(POSNEG_PATH_PREFIX L)
else()
    set(default_path "${POSNEG_LINUX_PATH}")
endif()
set(POSNEG_INPUT_PATH "${default_path}" CACHE STRING
    "The file posneg reads; fixed at build time, nothing at run time changes it")

# A relative path would name a different file in each working folder.
# Whether a path is absolute is judged for the system built for, not for
# this host: on Linux, C:\a is relative.
if(POSNEG_INPUT_PATH MATCHES [=[^\\\\]=] OR (WIN32 AND POSNEG_INPUT_PATH MATCHES "^//"))
    message(FATAL_ERROR "POSNEG_INPUT_PATH is a network path (${POSNEG_INPUT_PATH}): "
        "map the share to a drive, and name the file on that drive")
elseif(WIN32 AND NOT POSNEG_INPUT_PATH MATCHES [[^[A-Za-z]:\\]])
    message(FATAL_ERROR "POSNEG_INPUT_PATH is not absolute (${POSNEG_INPUT_PATH}): "
        [[on Windows an absolute path starts with a drive and a backslash, as C:\]])
elseif(NOT WIN32 AND NOT POSNEG_INPUT_PATH MATCHES "^/")
    message(FATAL_ERROR "POSNEG_INPUT_PATH is not absolute (${POSNEG_INPUT_PATH}): on Linux an absolute path starts with /")
endif()

# The Windows path that the documents and the tests under Wine name: the
# build's own on Windows, the home's elsewhere.
if(WIN32)
    posneg_windows_pieces("${POSNEG_INPUT_PATH}")
endif()
