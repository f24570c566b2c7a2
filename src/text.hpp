// text: the input file's bytes as text in UTF-8, between the platform's
// bytes and the lines.
//
// A byte-order mark at the start of a file says how it is written: UTF-8's
// is dropped, and UTF-16, either endian, is decoded to UTF-8. Any other file
// is its bytes, read straight into the caller's buffer. Where the platform
// reads text files as Windows does, CR LF then reads as LF, and a Ctrl-Z
// ends the text.
#pragma once

#include "platform.hpp"
#include "sizes.hpp"

#include <cstddef>

namespace posneg {

// Where a file's text is, in the order a file goes through the states.
enum class text_state : unsigned char { looking_for_mark, bytes, utf16_le, utf16_be, ended };

struct text_input {
    explicit text_input(bool text_mode_) : text_mode(text_mode_) {}
    bool text_mode;
    text_state state = text_state::looking_for_mark;
    // A CR ended the last text given. Whether it begins a CR LF shows only
    // with the next read.
    bool cr_held = false;
    // The file's first bytes while they may still begin a mark: at most two.
    std::size_t mark_have = 0;
    unsigned char mark[2] = {};
    // A UTF-16 file's bytes read and not yet decoded are
    // units[units_begin, units_end). units_ended: the file has no more
    // bytes, though units may be left to decode.
    bool units_ended = false;
    std::size_t units_begin = 0;
    std::size_t units_end = 0;
    unsigned char units[utf16_capacity];
};

// Reads the next text into p[0, n), where n is no less than least_room.
// Returns how many bytes came, 0 once the text has ended, or -1 with errno
// set, as the platform's read does; after -1 it may be called again, having
// lost nothing. The first read of a file asks the platform for all of n, or
// for utf16_capacity bytes if that is less.
std::ptrdiff_t read_text(platform& os, int fd, text_input& in, char* p, std::size_t n);

} // namespace posneg
