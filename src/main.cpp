// posneg: reports, for every line of one fixed file, its integers and whether
// they are all positive (1), all negative (-1) or neither (0).
#include "input_path.hpp"
#include "output.hpp"
#include "report.hpp"

#include <fcntl.h>

#ifndef _WIN32
#include <sys/stat.h>

// A file past 2 GiB opens and reads on a 32-bit system too.
static_assert(sizeof(off_t) == 8, "build with _FILE_OFFSET_BITS=64");
#endif

namespace {

// Opens the fixed file for reading; -1 when it cannot be read as a file.
int open_input()
{
#ifdef _WIN32
    // Text mode: CR LF reads as LF, a lone CR stays in its line, Ctrl-Z ends
    // the file. A directory does not open.
    return _open(input_path, _O_RDONLY | _O_TEXT);
#else
    const int fd = ::open(input_path, O_RDONLY);
    // A directory opens here, and only its reads fail; it is no file to read,
    // so it fails here as it does on Windows. When what it is cannot be told,
    // reading it decides.
    struct stat status {};
    if (fd >= 0 && fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        (void)close(fd);
        return -1;
    }
    return fd;
#endif
}

} // namespace

int main()
{
    constexpr int out = 1;
    const int in = open_input();
    if (in < 0) {
        return fail(out, cannot_open);
    }
    const int status = report(in, out);
    // Nothing is lost when closing a file that was only read fails.
#ifdef _WIN32
    (void)_close(in);
#else
    (void)close(in);
#endif
    return status;
}
