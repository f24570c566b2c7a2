// report: the line loop that writes every line back with its integers and class.
#pragma once

#include "output.hpp"
#include "platform.hpp"
#include "sizes.hpp"

#include <cstddef>

namespace posneg {

// Reports every line read from the descriptor in to the descriptor out, one
// write per output line, its input buffer first_size bytes at first, or
// smallest_capacity if that is more. Ends complete after the last line;
// failed after a read error or when memory runs out, the message on out;
// output_failed after a write error, its message on standard error.
ending report(platform& os, int in, int out, std::size_t first_size = first_capacity);

} // namespace posneg
