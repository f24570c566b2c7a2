// platform_windows: the program's calls on Windows, through the C runtime's
// descriptors, and its console's own call for messages.
#include "platform.hpp"

#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

namespace posneg {
namespace {

// The most UTF-16 units a Windows path has, its NUL included.
constexpr int longest_path = 32768;

// The path is UTF-8. The file is opened by its UTF-16 name, so that every
// letter reaches the file system as it is; the C runtime would read a
// narrow name in the ANSI code page. A path that is not UTF-8 names no
// file. The file opens in text mode: CR LF reads as LF, a lone CR stays in
// its line, Ctrl-Z ends the file, and each '\n' written goes out as CR LF.
// A directory does not open.
int open_input(platform& /*os*/, const char* path)
{
    wchar_t name[longest_path];
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, name, longest_path) == 0) {
        errno = EILSEQ;
        return -1;
    }
    int fd = -1;
    return _wsopen_s(&fd, name, _O_RDONLY | _O_TEXT, _SH_DENYNO, _S_IREAD) == 0 ? fd : -1;
}

// The C runtime's _read and _write take an unsigned int count and return an
// int, so one call must ask for no more than INT_MAX bytes. 1 GiB is the
// largest power of two below that: a call takes at most 1 GiB.
constexpr unsigned most_at_once = 0x40000000U;

unsigned at_most_once(std::size_t n)
{
    return n > most_at_once ? most_at_once : static_cast<unsigned>(n);
}

std::ptrdiff_t read_some(platform& /*os*/, int fd, void* p, std::size_t n)
{
    return _read(fd, p, at_most_once(n));
}

std::ptrdiff_t write_some(platform& /*os*/, int fd, const void* p, std::size_t n)
{
    return _write(fd, p, at_most_once(n));
}

int close_descriptor(platform& /*os*/, int fd)
{
    return _close(fd);
}

// A console shows bytes through its code page, which is seldom UTF-8. So a
// message goes to it as UTF-16, which every console shows as it is.
console_outcome say_on_console(platform& /*os*/, int fd, message m)
{
    const auto console = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (console == INVALID_HANDLE_VALUE || GetConsoleMode(console, &mode) == 0) {
        return console_outcome::not_a_console;
    }
    // The array is large enough: UTF-8 takes at least as many bytes as
    // UTF-16 takes code units. A text that does not convert cannot be shown.
    const std::string_view text = text_of(m);
    wchar_t line[longest_message + 2];
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                      static_cast<int>(text.size()), line, static_cast<int>(longest_message));
    if (n <= 0) {
        return console_outcome::failed;
    }
    line[n] = L'\r';
    line[n + 1] = L'\n';
    const auto size = static_cast<DWORD>(n + 2);
    DWORD written = 0;
    return WriteConsoleW(console, line, size, &written, nullptr) != 0 && written == size
               ? console_outcome::shown
               : console_outcome::failed;
}

} // namespace

const platform system_platform = {open_input,     read_some,        write_some,       close_descriptor,
                                  say_on_console, c_runtime_resize, c_runtime_release};

} // namespace posneg
