// text: the input file's bytes as text in UTF-8, between the platform's
// bytes and the lines.
//
// A byte-order mark at the start of a file says how it is written: UTF-8's
// is dropped, and UTF-16, either endian, is decoded to UTF-8. Any other file
// is its bytes, read straight into the caller's buffer. Where the platform
// reads text files as Windows does, CR LF then reads as LF, and a Ctrl-Z
// ends the text.
#pragma once

#include "messages.hpp"
#include "platform.hpp"

#include <cstddef>
#include <memory>
#include <optional>

namespace posneg {

// The least room a read of the text needs: a CR held back from the last
// read, and one character of four bytes.
inline constexpr std::size_t least_room = 5;

// The array in which a UTF-16 file's bytes wait to be decoded. The first
// read of a file, made before its form is known, asks for no more than
// this, so that a UTF-16 file's first bytes fit the array.
inline constexpr std::size_t utf16_capacity = 4096;

// Where a file's text is, in the order a file goes through the states.
enum class text_state : unsigned char { looking_for_mark, bytes, utf16_le, utf16_be, ended };

struct text_input {
    explicit text_input(platform& os) : units(nullptr, released_by{os}) {}
    text_state state = text_state::looking_for_mark;
    // The last text read ended in a CR, which was held back: whether it
    // begins a CR LF shows only with the next read.
    bool cr_held = false;
    // The file's first bytes while they may still begin a mark: at most two.
    std::size_t begun_mark_size = 0;
    unsigned char begun_mark[2] = {};
    // A UTF-16 file's bytes read and not yet decoded are
    // units[units_begin, units_end), in an array of utf16_capacity bytes
    // that only a UTF-16 file has. units_ended: the file has no more bytes,
    // though units may be left to decode.
    std::unique_ptr<unsigned char[], released_by> units;
    bool units_ended = false;
    std::size_t units_begin = 0;
    std::size_t units_end = 0;
    // Why the text ended before the file did: message::cannot_read or
    // message::out_of_memory.
    std::optional<message> failure;
};

// Reads the next text into p[0, n), where n is no less than least_room.
// Returns how many bytes came, 0 once the text has ended, or -1 when none
// came. After a read that was interrupted, it returns -1 and may be called
// again, having lost nothing. After a failed read, or when a UTF-16 file's
// array cannot be had, it returns -1 with text.failure naming why, and the
// text cannot go on. The first read of a file asks the platform for all of
// n, or for utf16_capacity bytes if that is less.
std::ptrdiff_t read_text(platform& os, int fd, text_input& text, char* p, std::size_t n);

} // namespace posneg
