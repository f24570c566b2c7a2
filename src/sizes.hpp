// sizes: the sizes of the buffer that holds the input while its lines are
// reported, and of a line's array of integers on the stack.
#pragma once

#include <cstddef>

namespace posneg {

// The buffer's first size: 64 KiB, so that a typical file is read whole in
// one call. It doubles whenever a line does not fit. The tests and the
// fuzzers start it small, so that short inputs reach its growth.
inline constexpr std::size_t first_capacity = 65536;

// Bytes kept after the data read: a line's NUL and what the scan reads past
// it (an integer's digits are copied with one fixed-size copy, never a loop
// or a call), or the newline put after a last line that has none.
inline constexpr std::size_t slack = 16;

// The least the buffer can be: its slack, and room for one byte of a line.
inline constexpr std::size_t smallest_capacity = slack + 1;

// The longest line, its newline included, that a buffer of this capacity holds.
constexpr std::size_t longest_line(std::size_t capacity)
{
    return capacity - slack;
}

// The most integers whose array a line keeps on the stack: a kilobyte. A
// line with more gets it from the heap.
inline constexpr std::size_t on_stack_limit = 256;

} // namespace posneg
