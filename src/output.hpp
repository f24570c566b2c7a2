// output: the program's writes, whole and unbuffered, and its own messages.
#pragma once

#include "messages.hpp"
#include "platform.hpp"

#include <cstddef>

namespace posneg {

// The descriptors of standard output and standard error.
inline constexpr int standard_output = 1;
inline constexpr int standard_error = 2;

// What put does once the first write has taken less than all of it: resumes
// after a short write or an interrupted call.
bool put_rest(platform& os, int fd, const char* p, std::size_t n, std::ptrdiff_t written);

// Writes all of p[0..n) to the descriptor fd, resuming after short writes and
// interrupted calls. False when the descriptor cannot take it.
// Inline: nearly every write takes the whole line at once, and it is made
// once for every output line.
inline bool put(platform& os, int fd, const char* p, std::size_t n)
{
    const std::ptrdiff_t written = os.write(os, fd, p, n);
    return written == static_cast<std::ptrdiff_t>(n) || put_rest(os, fd, p, n, written);
}

// How a run ends. Only a complete run exits with status 0. output_failed:
// output could not be written, and that has been said once already.
enum class ending { complete, failed, output_failed };

// Writes the message as the line that ends the run on a failure. When out
// cannot take it, and out is not standard error itself, says on standard
// error that output failed. A console is shown the message as text; a file
// or a pipe gets its UTF-8 bytes.
ending fail(platform& os, int out, message m);

} // namespace posneg
