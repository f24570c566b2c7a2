// program: the whole run, from opening the input to the exit status.
#pragma once

#include "platform.hpp"

#include <string_view>

namespace posneg {

// Reports every line of the file at path on standard output, then closes
// standard output, and returns the exit status: 0, or 1 after a failure.
// It says each failure on standard output, or on standard error when
// output fails, as far as they can be written. When the file cannot be
// opened, says so; and where a person reads standard error, says there
// which file, path_text, and why. Alone in its console, it asks for Enter
// and waits for it before it closes.
int run(platform& os, const path_char* path, std::string_view path_text);

} // namespace posneg
