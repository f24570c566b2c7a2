// output: the program's writes and its own messages.
//
// Every output line is its own write, and nothing is held back between
// lines: the report is live, so a reader of a pipe sees each line as soon
// as it is made. The cost is one system call per output line;
// doc/performance.md measures it.
#pragma once

#include "messages.hpp"
#include "platform.hpp"

#include <cstddef>
#include <string_view>

namespace posneg {

// The descriptors of standard output and standard error.
inline constexpr int standard_output = 1;
inline constexpr int standard_error = 2;

// Writes all of p[0..n) to the descriptor fd, going on after short writes
// and interrupted calls. Returns false when the descriptor cannot take it.
bool put(platform& os, int fd, const char* p, std::size_t n);

// Writes line[0, n) as a line of its own to fd: on a console as text, to a
// file, a pipe or a terminal as its bytes and a newline, which goes into
// line[n]. Returns false when fd cannot take it.
bool say_line(platform& os, int fd, char* line, std::size_t n);

// Writes the message as a line of its own to fd, as say_line does.
bool say(platform& os, int fd, message m);

// Writes as a line of its own to fd why the file at path did not open: the
// path as a person reads it, the reason, and where a drive or a folder is
// missing, where the steps that make it are. Returns false when fd cannot
// take it.
bool say_not_opened(platform& os, int fd, std::string_view path, const open_failure& why);

// Writes the message as the last line of a failed run. When out cannot
// take it, says on standard error that output failed, unless out is
// standard error. Returns whether out took the message.
bool say_failure(platform& os, int out, message m);

} // namespace posneg
