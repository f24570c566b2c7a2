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
# The home's drive as Windows names it (M:), as WSL mounts it (/mnt/m), and
# the file's folder there, which the man page names.
string(TOUPPER "${drive}:" POSNEG_DRIVE)
set(POSNEG_WSL_DRIVE "/mnt/${drive}")
get_filename_component(POSNEG_LINUX_FOLDER "${POSNEG_LINUX_PATH}" DIRECTORY)

if(WIN32)
    set(default_path "${POSNEG_WINDOWS_PATH}")
else()
    set(default_path "${POSNEG_LINUX_PATH}")
endif()
set(POSNEG_INPUT_PATH "${default_path}" CACHE STRING
    "The file posneg reads; fixed at build time, nothing at run time changes it")

# On Windows the program names the file by the path's letters, in UTF-16,
# so the path's bytes must be UTF-8; on Linux a name is any bytes. In hex,
# each byte is two digits: a valid sequence is one ASCII byte, or a lead
# byte and its continuation bytes (80 to bf), with no overlong form,
# surrogate or code point past U+10FFFF.
string(HEX "${POSNEG_INPUT_PATH}" hex)
set(tail "[89ab][0-9a-f]")
set(utf8_sequence "[0-7][0-9a-f]|(c[2-9a-f]|d[0-9a-f])${tail}|e0[ab][0-9a-f]${tail}|(e[1-9abcef]${tail}|ed[89][0-9a-f])${tail}"
    "|f0[9ab][0-9a-f]${tail}${tail}|f[1-3]${tail}${tail}${tail}|f48[0-9a-f]${tail}${tail}")
string(JOIN "" utf8_sequence ${utf8_sequence})
if(WIN32 AND NOT hex MATCHES "^(${utf8_sequence})*$")
    message(FATAL_ERROR "POSNEG_INPUT_PATH is not UTF-8 (${POSNEG_INPUT_PATH}): write its letters in UTF-8")
endif()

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
