// platform_posix: the program's calls on a POSIX system.
#include "platform.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A file past 2 GiB opens and reads on a 32-bit system too.
static_assert(sizeof(off_t) == 8, "build with _FILE_OFFSET_BITS=64");

namespace {

int open_input(const char* path)
{
    const int fd = ::open(path, O_RDONLY);
    // A directory opens here, and only its reads fail; it is no file to read,
    // so it fails here as it does on Windows. When what it is cannot be told,
    // reading it decides.
    struct stat status {};
    if (fd >= 0 && fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        (void)::close(fd);
        return -1;
    }
    return fd;
}

// Standard output is never a console here: a terminal takes bytes.
console_outcome say_on_console(int /*fd*/, std::string_view /*msg*/)
{
    return console_outcome::not_a_console;
}

} // namespace

// read and write are the system's own, with no wrapper of ours between: a
// write is made for every output line, and a wrapper would add a call to each.
const platform system_platform = {open_input, ::read, ::write, ::close, say_on_console, system_resize};
