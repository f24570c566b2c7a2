# The documents' copies of the build's facts: the version in the changelog's
# first entry, which the .deb takes; the fixed path, on Windows and on Linux,
# in the README. Run as a test:
#   cmake -D version=V -D windows_path=P -D linux_path=P -D source=DIR -P documents.cmake
file(READ "${source}/doc/changelog" changelog)
string(FIND "${changelog}" "posneg (${version})" at)
if(NOT at EQUAL 0)
    message(FATAL_ERROR "doc/changelog's first entry is not of version ${version}")
endif()
file(READ "${source}/README.md" readme)
foreach(path IN ITEMS "${windows_path}" "${linux_path}")
    string(FIND "${readme}" "`${path}`" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "README.md does not name the fixed path ${path}")
    endif()
endforeach()
