// sizes: the sizes of the buffer that holds the input while its lines are
// reported, and of a line's array of integers on the stack.
#pragma once

// The buffer's first size, first_capacity, comes from the build: 64 KiB as
// the program ships, so that a typical file is read whole in one call; the
// fuzzers build it small, so that their inputs reach its growth. It doubles
// whenever a line does not fit.
#include "first_capacity.hpp"

#include <cstddef>

// Bytes kept after the data read: a line's NUL and what the scan reads past
// it (an integer's digits are copied with one fixed-size copy, never a loop
// or a call), or the newline put after a last line that has none.
inline constexpr std::size_t slack = 16;

// The longest line, its newline included, that a buffer of this capacity holds.
constexpr std::size_t longest_line(std::size_t capacity)
{
    return capacity - slack;
}

// The most integers whose array a line keeps on the stack: a kilobyte. A
// line with more gets it from the heap.
inline constexpr std::size_t on_stack_limit = 256;
