// program: the whole run, from opening the input to the exit status.
#pragma once

#include "platform.hpp"
#include "sizes.hpp"

#include <cstddef>

namespace posneg {

// Reports every line of the file at path on standard output and returns the
// exit status; when the file cannot be opened, says so and returns 1. The
// input buffer starts as report's does.
int run(platform& os, const char* path, std::size_t first_size = first_capacity);

} // namespace posneg
