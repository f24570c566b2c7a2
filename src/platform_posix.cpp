// platform_posix: the program's calls on a POSIX system.
#include "platform.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// 64-bit file offsets, so that a 32-bit system opens and reads a file past 2 GiB.
static_assert(sizeof(off_t) == 8, "build with _FILE_OFFSET_BITS=64");

namespace posneg {
namespace {

// Copies text into the failure's detail, cut to fit.
void set_detail(open_failure& why, const char* text, std::size_t n)
{
    n = n < sizeof why.detail - 1 ? n : sizeof why.detail - 1;
    std::memcpy(why.detail, text, n);
    why.detail[n] = '\0';
}

// Finds the first step on the way to the file at path that stops the way:
// a folder that does not exist, a file where a folder should be, or a
// folder that may not be entered (stat of the step after it says EACCES).
// Sets why and returns true when one does; returns false when the way
// reaches the file, or stops for another reason.
bool stopped_on_the_way(const char* path, open_failure& why)
{
    std::size_t entered = 0; // the last folder passed, path[0, entered)
    for (const char* end = std::strchr(path + 1, '/');; end = std::strchr(end + 1, '/')) {
        const bool folder = end != nullptr;
        const std::size_t n = folder ? static_cast<std::size_t>(end - path) : std::strlen(path);
        set_detail(why, path, n);
        struct stat status = {};
        if (stat(why.detail, &status) != 0) {
            if (errno == ENOENT && folder) {
                why.error = open_error::no_folder;
                return true;
            }
            if (errno == EACCES && entered > 0) {
                why.error = open_error::folder_not_allowed;
                set_detail(why, path, entered);
                return true;
            }
            return false;
        }
        if (!folder) {
            return false;
        }
        if (!S_ISDIR(status.st_mode)) {
            why.error = open_error::file_on_the_way;
            return true;
        }
        entered = n;
    }
}

// Why the file at path did not open, from the open's errno. What stops the
// way to the file is told from what is wrong with the file itself, and
// named.
open_failure failure_of(const char* path, int error)
{
    open_failure why;
    if ((error == ENOENT || error == EACCES || error == ENOTDIR) && stopped_on_the_way(path, why)) {
        return why;
    }
    why.detail[0] = '\0';
    switch (error) {
    case ENOENT:
        why.error = open_error::no_file;
        return why;
    case EISDIR:
        why.error = open_error::is_folder;
        return why;
    case EACCES:
        why.error = open_error::not_allowed;
        return why;
    default: {
        const char* const words = std::strerror(error);
        set_detail(why, words, std::strlen(words));
        return why;
    }
    }
}

int open_input(platform& /*os*/, const char* path, open_failure& why)
{
    const int fd = ::open(path, O_RDONLY);
    // A directory opens here, and only its reads fail. It is not a file to
    // read, so it fails to open, as on Windows. When fstat fails, the reads
    // decide.
    struct stat status = {};
    if (fd >= 0 && fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        (void)::close(fd);
        why = failure_of(path, EISDIR);
        return -1;
    }
    if (fd < 0) {
        why = failure_of(path, errno);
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

// No descriptor is a console here: a terminal takes bytes as they are. So
// the program never shows text, nor waits for Enter.
bool is_console(platform& /*os*/, int /*fd*/)
{
    return false;
}

bool is_terminal(platform& /*os*/, int fd)
{
    return isatty(fd) == 1;
}

bool show(platform& /*os*/, int /*fd*/, const char* /*text*/, std::size_t /*n*/)
{
    return false;
}

bool alone_in_console(platform& /*os*/)
{
    return false;
}

void drop_typed_keys(platform& /*os*/) {}

bool wait_for_enter(platform& /*os*/)
{
    return false;
}

} // namespace

// A text file's bytes are its text.
const platform system_platform = {
    .open_input = open_input,
    .read = read_some,
    .write = write_some,
    .close = close_descriptor,
    .is_console = is_console,
    .is_terminal = is_terminal,
    .show = show,
    .alone_in_console = alone_in_console,
    .drop_typed_keys = drop_typed_keys,
    .wait_for_enter = wait_for_enter,
    .resize = c_runtime_resize,
    .release = c_runtime_release,
    .text_mode = false,
    .steps = steps_in_manual,
};

} // namespace posneg
