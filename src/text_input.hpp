// text_input: the input file's bytes as the text that the report reads.
//
// A file that starts with a byte-order mark says how it is written. The mark
// of UTF-8 is dropped. A file in UTF-16, little- or big-endian, is decoded to
// UTF-8. Any other file is its bytes. Where the platform reads text files as
// Windows does, CR LF then reads as LF, and a Ctrl-Z ends the file.
#pragma once

#include "platform.hpp"
#include "sizes.hpp"

#include <cstddef>

namespace posneg {

enum class encoding : unsigned char { unknown, bytes, utf16_le, utf16_be };

// The state of the input between reads.
struct text_input {
    explicit text_input(bool text_mode_) : text_mode(text_mode_) {}
    bool text_mode;
    encoding form = encoding::unknown;
    // A CR ended the last read. Whether it begins a CR LF shows only with
    // the next one.
    bool cr_held = false;
    // A Ctrl-Z, or the end of the file, has been read.
    bool ended = false;
    // Bytes read and not yet decoded are raw[raw_begin, raw_end). Before the
    // encoding is known, they are the file's first bytes. A UTF-16 file is
    // read here, and decoded from here.
    bool raw_ended = false;
    std::size_t raw_begin = 0;
    std::size_t raw_end = 0;
    unsigned char raw[16384];
};

// Reads the next text of the file into p, at most n bytes, n at least
// least_room. Returns how many bytes came, 0 at the end of the file, or -1
// with errno set, as the platform's read does. After -1 it may be called
// again: it lost nothing.
std::ptrdiff_t read_text(platform& os, int fd, text_input& in, char* p, std::size_t n);

} // namespace posneg
