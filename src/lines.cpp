// lines: the input's whole lines, from a buffer that grows.
#include "lines.hpp"

namespace posneg {
namespace {

static_assert(page_size >= smallest_capacity);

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
    return grow(os, lines, os.first_capacity > smallest_capacity ? os.first_capacity : smallest_capacity);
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
        lines.failure = message::out_of_memory;
        return false;
    }
    const std::ptrdiff_t got = read_text(os, fd, lines.text, lines.bytes.get() + lines.end,
                                         longest_line(lines.capacity) - lines.end);
    if (got > 0) {
        lines.end += static_cast<std::size_t>(got);
        std::memset(lines.bytes.get() + lines.end, 0, slack);
    } else if (got < 0 && lines.text.failure) {
        lines.failure = lines.text.failure;
        return false;
    }
    return true;
}

} // namespace posneg
