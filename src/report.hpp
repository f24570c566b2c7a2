// report: the line loop that writes every line back with its integers and
// class. It reads nothing itself: its lines come from lines.hpp.
#pragma once

#include "messages.hpp"
#include "platform.hpp"
#include "sizes.hpp"

#include <cstddef>

namespace posneg {

// How a run ends. Only a complete run exits with status 0. output_failed
// means that output could not be written, and that the run has said so
// where it could.
enum class ending { complete, failed, output_failed };

// Ends a run with the message m as its last line on out (output.hpp's
// say_failure): failed, or output_failed when out could not take it.
ending end_with_message(platform& os, int out, message m);

// Reports every line read from the descriptor in to the descriptor out, one
// write per output line, its input buffer first_size bytes at first, or
// smallest_capacity if that is more. Ends complete after the last line;
// failed after a read error or when memory runs out, the message on out;
// output_failed after a write error, its message on standard error.
ending report(platform& os, int in, int out, std::size_t first_size = first_capacity);

} // namespace posneg
