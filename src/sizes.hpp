// sizes: the sizes of the input buffer, of the decoder's array, and of the
// array of a line's integers that is kept on the stack.
#pragma once

#include <cstddef>

namespace posneg {

// The buffer's first size: 64 KiB, so that one call reads a typical file
// whole. The buffer doubles whenever a line does not fit. The tests and the
// fuzzers start it small, so that short inputs make it grow.
inline constexpr std::size_t first_capacity = 65536;

// The bytes kept free after the data read. They hold a line's NUL and the
// bytes that the scan reads past it, or the newline added to a last line
// that has none. An integer's digits are copied with one copy of this fixed
// size, with no loop and no call.
inline constexpr std::size_t slack = 16;

// The array in which a UTF-16 file's bytes wait to be decoded: as large as
// the buffer's first size, since a file's first read asks for the buffer's
// whole room before the file's encoding is known.
inline constexpr std::size_t utf16_capacity = first_capacity;

// The least room a read of the input needs: a CR held back from the last
// read, and one character of four bytes.
inline constexpr std::size_t least_room = 5;

// The smallest buffer: its slack, and room for one read.
inline constexpr std::size_t smallest_capacity = slack + least_room;

// The longest line, its newline included, that a buffer of this capacity holds.
constexpr std::size_t longest_line(std::size_t capacity)
{
    return capacity - slack;
}

// The most integers whose array is kept on the stack: a kilobyte. A line
// with more integers gets its array from the heap.
inline constexpr std::size_t on_stack_limit = 256;

} // namespace posneg
