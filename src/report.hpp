// report: the line loop that writes every line back with its integers and
// class. It reads nothing itself: its lines come from lines.hpp.
#pragma once

#include "lines.hpp"
#include "messages.hpp"
#include "platform.hpp"

namespace posneg {

// How a run ends. Only a complete run exits with status 0. output_failed
// means that output could not be written, and that the run has said so
// where it could.
enum class ending { complete, failed, output_failed };

// Ends a run with the message m as its last line on output (output.hpp's
// say_failure): failed, or output_failed when output could not take it.
ending end_with_message(platform& os, int output, message m);

// Reports every line read from the descriptor input to the descriptor
// output, one write per output line. Ends complete after the last line;
// failed after a read error or when memory runs out, the message on
// output; output_failed after a write error, its message on standard
// error.
ending report(platform& os, int input, int output);

} // namespace posneg
