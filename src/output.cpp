// output: the program's writes, whole and unbuffered, and its own messages.
#include "output.hpp"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// No message is longer; a message line is built without allocating, since
// one of them may have to say that memory ran out.
constexpr std::size_t longest_message = 64;
static_assert(cannot_open.size() <= longest_message && cannot_read.size() <= longest_message &&
              cannot_write.size() <= longest_message && out_of_memory.size() <= longest_message);

#ifdef _WIN32
// The console that fd writes to, or nullptr when it is a file or a pipe.
HANDLE console_of(int fd)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0 ? handle : nullptr;
}

// A console shows bytes through its code page, which is seldom UTF-8, so a
// message goes to it as UTF-16, which every console shows as it is.
bool say_on_console(HANDLE console, std::string_view msg)
{
    wchar_t line[longest_message + 2];
    const int n = MultiByteToWideChar(CP_UTF8, 0, msg.data(), static_cast<int>(msg.size()), line,
                                      static_cast<int>(longest_message));
    line[n] = L'\r';
    line[n + 1] = L'\n';
    const auto size = static_cast<DWORD>(n + 2);
    DWORD written = 0;
    return WriteConsoleW(console, line, size, &written, nullptr) != 0 && written == size;
}
#endif

// Writes msg and a newline as one output line.
bool say(int fd, std::string_view msg)
{
#ifdef _WIN32
    if (const HANDLE console = console_of(fd)) {
        return say_on_console(console, msg);
    }
#endif
    char line[longest_message + 1];
    std::memcpy(line, msg.data(), msg.size());
    line[msg.size()] = '\n';
    return put(fd, line, msg.size() + 1);
}

} // namespace

bool put_rest(int fd, const char* p, std::size_t n, std::ptrdiff_t written)
{
    for (;;) {
        if (written < 0 && errno == EINTR) {
            written = 0;
        } else if (written <= 0) {
            return false;
        }
        p += written;
        n -= static_cast<std::size_t>(written);
        if (n == 0) {
            return true;
        }
        written = write_some(fd, p, n);
    }
}

int fail(int out, std::string_view msg)
{
    if (!say(out, msg)) {
        say(2, cannot_write);
    }
    return 1;
}
