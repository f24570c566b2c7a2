// lines: the input's whole lines, from a buffer that grows.
#include "lines.hpp"

#include <cerrno>

namespace posneg {
namespace {

static_assert(first_capacity >= smallest_capacity);

// Grows the buffer to capacity bytes, keeping its contents. Fails, changing
// nothing, when memory runs out or capacity is not larger (as after a
// doubling that overflowed).
bool grow(platform& os, line_buffer& in, std::size_t capacity)
{
    char* const text =
        capacity > in.capacity ? static_cast<char*>(os.resize(os, in.text.get(), capacity)) : nullptr;
    if (text == nullptr) {
        return false;
    }
    (void)in.text.release(); // resize has taken it over
    in.text.reset(text);
    in.capacity = capacity;
    return true;
}

} // namespace

bool start_lines(platform& os, line_buffer& in, std::size_t first_size)
{
    return grow(os, in, first_size > smallest_capacity ? first_size : smallest_capacity);
}

fill_outcome fill(platform& os, int fd, line_buffer& in)
{
    if (in.begin > 0) {
        std::memmove(in.text.get(), in.text.get() + in.begin, in.end - in.begin);
        in.end -= in.begin;
        in.searched = in.end;
        in.begin = 0;
    }
    if (longest_line(in.capacity) - in.end < least_room && !grow(os, in, in.capacity * 2)) {
        return fill_outcome::no_memory;
    }
    const std::ptrdiff_t got =
        read_text(os, fd, in.file, in.text.get() + in.end, longest_line(in.capacity) - in.end);
    if (got > 0) {
        in.end += static_cast<std::size_t>(got);
        std::memset(in.text.get() + in.end, 0, slack);
    } else if (got < 0 && errno != EINTR) {
        return fill_outcome::read_error;
    }
    return fill_outcome::more;
}

} // namespace posneg
