// output: the program's writes and its own messages.
#include "output.hpp"

#include <cerrno>
#include <cstring>

namespace posneg {

bool say(platform& os, int fd, message m)
{
    const std::string_view text = text_of(m);
    if (os.is_console(os, fd)) {
        return os.show(os, fd, text.data(), text.size());
    }
    char line[longest_message + 1];
    std::memcpy(line, text.data(), text.size());
    line[text.size()] = '\n';
    return put(os, fd, line, text.size() + 1);
}

bool put(platform& os, int fd, const char* p, std::size_t n)
{
    while (n > 0) {
        const std::ptrdiff_t written = os.write(os, fd, p, n);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        p += written;
        n -= static_cast<std::size_t>(written);
    }
    return true;
}

bool say_failure(platform& os, int out, message m)
{
    if (say(os, out, m)) {
        return true;
    }
    if (out != standard_error) {
        say(os, standard_error, message::cannot_write);
    }
    return false;
}

} // namespace posneg
