// output: the program's writes and its own messages.
#include "output.hpp"

#include <cerrno>
#include <cstring>

namespace posneg {

bool say_line(platform& os, int fd, char* line, std::size_t n)
{
    if (os.is_console(os, fd)) {
        // The platform's show adds the line end itself, so line[n] stays unwritten on this path.
        return os.show(os, fd, line, n);
    }
    // The newline joins the text before put, so a line goes out in one write unless that write
    // falls short.
    line[n] = '\n';
    return put(os, fd, line, n + 1);
}

bool say(platform& os, int fd, message m)
{
    const std::string_view text = text_of(m);
    char line[longest_message + 1];
    std::memcpy(line, text.data(), text.size());
    return say_line(os, fd, line, text.size());
}

bool say_not_opened(platform& os, int fd, std::string_view path, const open_failure& why)
{
    const open_error_text reason = text_of(why.error);
    const bool missing = why.error == open_error::no_drive || why.error == open_error::no_folder;
    const std::string_view parts[] = {path,       ": ",         reason.before,
                                      why.detail, reason.after, missing ? os.steps : std::string_view()};
    char line[2 * sizeof why.detail + 256];
    std::size_t n = 0;
    for (const std::string_view part : parts) {
        // copy takes only what still fits and returns that count, so with 4096 bytes of detail n
        // stops at 8447 at most, and line[n] is left for the newline.
        n += part.copy(line + n, sizeof line - 1 - n);
    }
    return say_line(os, fd, line, n);
}

bool put(platform& os, int fd, const char* p, std::size_t n)
{
    while (n > 0) {
        const std::ptrdiff_t written = os.write(os, fd, p, n);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure too: retrying a write that takes nothing could loop forever.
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
    // Still false when standard error took its message, because the result speaks only for out.
    return false;
}

} // namespace posneg
