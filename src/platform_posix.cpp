// platform_posix: the program's calls on a POSIX system.
#include "platform.hpp"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// 64-bit file offsets, so that a 32-bit system opens and reads a file past 2 GiB.
static_assert(sizeof(off_t) == 8, "build with _FILE_OFFSET_BITS=64");

namespace posneg {
namespace {

int open_input(platform& /*os*/, const char* path)
{
    const int fd = ::open(path, O_RDONLY);
    // A directory opens here, and only its reads fail. It is not a file to
    // read, so it fails to open, as on Windows. When fstat fails, the reads
    // decide.
    struct stat status = {};
    if (fd >= 0 && fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        (void)::close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}

std::ptrdiff_t read_some(platform& /*os*/, int fd, void* p, std::size_t n)
{
    return ::read(fd, p, n);
}

std::ptrdiff_t write_some(platform& /*os*/, int fd, const void* p, std::size_t n)
{
    return ::write(fd, p, n);
}

int close_descriptor(platform& /*os*/, int fd)
{
    return ::close(fd);
}

// Standard output is never a console here: a terminal takes bytes as they are.
console_outcome say_on_console(platform& /*os*/, int /*fd*/, message /*m*/)
{
    return console_outcome::not_a_console;
}

} // namespace

const platform system_platform = {open_input,     read_some,        write_some,       close_descriptor,
                                  say_on_console, c_runtime_resize, c_runtime_release};

} // namespace posneg
