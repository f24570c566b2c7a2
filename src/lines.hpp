// lines: the input's whole lines, one at a time, from a buffer that grows
// when a line does not fit. It says when memory runs out, and when a read
// fails.
#pragma once

#include "platform.hpp"
#include "sizes.hpp"
#include "text.hpp"

#include <cstddef>
#include <cstring>
#include <memory>

namespace posneg {

// The input as read. The buffer grows through the platform, not as a
// std::string, so that when memory runs out the report can say so instead
// of aborting. The lines not yet given are text[begin, end). Each read sets
// the slack bytes after end: the scan reads them, and any value will do,
// but a byte read must have been set.
struct line_buffer {
    explicit line_buffer(platform& os) : text(nullptr, released_by{os}), file(os.text_mode) {}
    std::unique_ptr<char[], released_by> text;
    text_input file;
    std::size_t capacity = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t searched = 0; // text[begin, searched) holds no newline
};

// Gives the buffer its first size: first_size bytes, or smallest_capacity
// if that is more. Returns false when memory runs out.
bool start_lines(platform& os, line_buffer& in, std::size_t first_size);

enum class fill_outcome { more, read_error, no_memory };

// Reads more text after the lines not yet given: it moves them to the front
// of the buffer, and grows the buffer when it has less room than a read
// needs. more: the read took text, found the end, or was interrupted.
fill_outcome fill(platform& os, int fd, line_buffer& in);

enum class line_outcome { line, end, read_error, no_memory };

// Finds the next line of the input, and reads more input when the line
// needs it. Sets line and size to the line's text. In the buffer a newline
// follows the text (one is added when the file's last line has none), then
// the slack. A line that a read error cut short is not given. It is inline
// because it runs once for every line.
inline line_outcome next_line(platform& os, int fd, line_buffer& in, char*& line, std::size_t& size)
{
    for (;;) {
        // A line is given where it was read. It is copied only when it
        // spans two reads: it moves to the front of the buffer, and growing
        // the buffer may copy it again. A 64 KiB buffer makes that rare.
        char* const text = in.text.get();
        if (const void* const newline = std::memchr(text + in.searched, '\n', in.end - in.searched)) {
            line = text + in.begin;
            size = static_cast<std::size_t>(static_cast<const char*>(newline) - line);
            in.begin += size + 1;
            in.searched = in.begin;
            return line_outcome::line;
        }
        in.searched = in.end;
        if (in.file.state == text_state::ended) {
            if (in.begin == in.end) {
                return line_outcome::end;
            }
            line = text + in.begin;
            size = in.end - in.begin;
            text[in.end] = '\n';
            in.begin = in.end;
            return line_outcome::line;
        }
        switch (fill(os, fd, in)) {
        case fill_outcome::more:
            break;
        case fill_outcome::read_error:
            return line_outcome::read_error;
        case fill_outcome::no_memory:
            return line_outcome::no_memory;
        }
    }
}

} // namespace posneg
