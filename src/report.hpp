// report: the line loop that writes every line back with its integers and class.
#pragma once

#include "platform.hpp"
#include "sizes.hpp"

#include <cstddef>

namespace posneg {

// Reports every line read from the descriptor in to the descriptor out, one
// write per output line, its input buffer first_size bytes at first, or
// smallest_capacity if that is more. Returns the exit status: 0 after the
// last line, 1 after a read error or when memory runs out (the message goes
// to out), or after a write error (its message goes to standard error).
int report(platform& os, int in, int out, std::size_t first_size = first_capacity);

} // namespace posneg
