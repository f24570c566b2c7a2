// lines: the input's whole lines, from a buffer that grows.
#include "lines.hpp"

#include <cstring>

namespace posneg {
namespace {

// Grows the buffer to capacity bytes, keeping its contents. Fails, changing
// nothing, when memory runs out or capacity is not larger (as after a
// doubling that overflowed).
bool grow(platform& os, line_buffer& lines, std::size_t capacity)
{
    char* const bytes =
        capacity > lines.capacity ? static_cast<char*>(os.resize(os, lines.bytes.get(), capacity)) : nullptr;
    if (bytes == nullptr) {
        return false;
    }
    (void)lines.bytes.release(); // resize has taken it over
    lines.bytes.reset(bytes);
    lines.capacity = capacity;
    return true;
}

} // namespace

bool start_lines(platform& os, line_buffer& lines)
{
    return grow(os, lines, first_capacity);
}

bool fill(platform& os, int fd, line_buffer& lines)
{
    if (lines.begin > 0) {
        std::memmove(lines.bytes.get(), lines.bytes.get() + lines.begin, lines.end - lines.begin);
        lines.end -= lines.begin;
        lines.searched = lines.end;
        lines.begin = 0;
    }
    if (longest_line(lines.capacity) - lines.end < least_room && !grow(os, lines, lines.capacity * 2)) {
        lines.could_not_grow = true;
        return false;
    }
    const std::ptrdiff_t got = read_text(os, fd, lines.text, lines.bytes.get() + lines.end,
                                         longest_line(lines.capacity) - lines.end);
    if (got > 0) {
        lines.end += static_cast<std::size_t>(got);
    } else if (got < 0 && lines.text.failure) {
        return false;
    }
    return true;
}

bool next_line(platform& os, int fd, line_buffer& lines, char*& line, std::size_t& size)
{
    for (;;) {
        // A line is given where it was read. It is copied only when it
        // spans two reads: it moves to the front of the buffer, and growing
        // the buffer may copy it again.
        char* const bytes = lines.bytes.get();
        if (const void* const newline =
                std::memchr(bytes + lines.searched, '\n', lines.end - lines.searched)) {
            line = bytes + lines.begin;
            size = static_cast<std::size_t>(static_cast<const char*>(newline) - line);
            lines.begin += size + 1;
            lines.searched = lines.begin;
            return true;
        }
        lines.searched = lines.end;
        if (lines.text.state == text_state::ended) {
            if (lines.begin == lines.end) {
                return false;
            }
            line = bytes + lines.begin;
            size = lines.end - lines.begin;
            bytes[lines.end] = '\n';
            lines.begin = lines.end;
            return true;
        }
        if (!fill(os, fd, lines)) {
            return false;
        }
    }
}

} // namespace posneg
