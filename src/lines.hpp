// lines: the input's whole lines, one at a time, from a buffer that grows
// when a line does not fit. It says when memory runs out, and when a read
// fails.
#pragma once

#include "messages.hpp"
#include "platform.hpp"
#include "text.hpp"

#include <cstddef>
#include <memory>
#include <optional>

namespace posneg {

// The byte kept free after the data read: a last line without a newline
// gets one there.
inline constexpr std::size_t slack = 1;

// The buffer's first capacity: a page. It doubles whenever a line does not fit.
inline constexpr std::size_t first_capacity = 4096;

// The longest line, its newline included, that a buffer of this capacity holds.
constexpr std::size_t longest_line(std::size_t capacity)
{
    return capacity - slack;
}

// The input as read. The buffer grows through the platform, not as a
// std::string, so that when memory runs out the report can say so instead
// of aborting. The lines not yet given are bytes[begin, end).
struct line_buffer {
    explicit line_buffer(platform& os) : bytes(nullptr, released_by{os}), text(os) {}
    std::unique_ptr<char[], released_by> bytes;
    text_input text;
    std::size_t capacity = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t searched = 0; // bytes[begin, searched) holds no newline
    // The buffer could not grow for a line: memory ran out.
    bool could_not_grow = false;
};

// Why the lines ended before the input did, if they did: the buffer could
// not grow (message::out_of_memory), or the text failed as it names.
inline std::optional<message> why_lines_ended(const line_buffer& lines)
{
    return lines.could_not_grow ? std::optional(message::out_of_memory) : lines.text.failure;
}

// Gives the buffer its first capacity. Returns false when memory runs out.
bool start_lines(platform& os, line_buffer& lines);

// Reads more text after the lines not yet given: it moves them to the front
// of the buffer, and grows the buffer when it has less room than a read
// needs. Returns false, the failure kept for why_lines_ended, when the read
// fails or memory runs out; true when the read took text, found the end, or
// was interrupted.
bool fill(platform& os, int fd, line_buffer& lines);

// Finds the next line of the input, and reads more input when the line
// needs it. Sets line and size to the line's text, which a newline follows
// in the buffer: one is added when the file's last line has none. Returns
// false at the end of the input, and when a read fails or memory runs out,
// which why_lines_ended then names; a line that a failure cut short is not
// given.
bool next_line(platform& os, int fd, line_buffer& lines, char*& line, std::size_t& size);

} // namespace posneg
