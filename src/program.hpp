// program: the whole run, from opening the input to the exit status.
#pragma once

#include "platform.hpp"
#include "sizes.hpp"

#include <cstddef>

// Reports every line of the file at path on standard output and returns the
// exit status; when the file cannot be opened, says so and returns 1. The
// input buffer is first_size bytes at first.
int run(const platform& os, const char* path, std::size_t first_size = first_capacity);
