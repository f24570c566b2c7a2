// output: the program's writes, whole and unbuffered, and its own messages.
#include "output.hpp"

#include <cerrno>
#include <cstring>

namespace {

// A message line is built without allocating, since one of them may have to
// say that memory ran out.
static_assert(cannot_open.size() <= longest_message && cannot_read.size() <= longest_message &&
              cannot_write.size() <= longest_message && out_of_memory.size() <= longest_message);

// Writes msg and a newline as one output line.
bool say(const platform& os, int fd, std::string_view msg)
{
    switch (os.say_on_console(fd, msg)) {
    case console_outcome::shown:
        return true;
    case console_outcome::failed:
        return false;
    case console_outcome::not_a_console:
        break;
    }
    char line[longest_message + 1];
    std::memcpy(line, msg.data(), msg.size());
    line[msg.size()] = '\n';
    return put(os, fd, line, msg.size() + 1);
}

} // namespace

bool put_rest(const platform& os, int fd, const char* p, std::size_t n, std::ptrdiff_t written)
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
        written = os.write(fd, p, n);
    }
}

int fail(const platform& os, int out, std::string_view msg)
{
    if (!say(os, out, msg)) {
        say(os, standard_error, cannot_write);
    }
    return 1;
}
