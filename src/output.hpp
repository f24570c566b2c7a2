// output: the program's writes, whole and unbuffered, and its own messages.
#pragma once

#include "platform.hpp"

#include <cstddef>
#include <string_view>

// The program's own messages, each said as one line of its own. Their bytes
// are UTF-8 however the compiler reads its sources: ä is C3 A4.
inline constexpr std::string_view cannot_open = "Faili ei saa avada.";
inline constexpr std::string_view cannot_read = "Faili ei saa lugeda.";
inline constexpr std::string_view cannot_write = "V\xC3\xA4ljundisse ei saa kirjutada.";
inline constexpr std::string_view out_of_memory = "M\xC3\xA4lu ei j\xC3\xA4tku.";

// The descriptors of standard output and standard error.
inline constexpr int standard_output = 1;
inline constexpr int standard_error = 2;

// What put does once the first write has taken less than all of it: resumes
// after a short write or an interrupted call.
bool put_rest(const platform& os, int fd, const char* p, std::size_t n, std::ptrdiff_t written);

// Writes all of p[0..n) to the descriptor fd, resuming after short writes and
// interrupted calls. False when the descriptor cannot take it.
// Inline: nearly every write takes the whole line at once, and it is made
// once for every output line.
inline bool put(const platform& os, int fd, const char* p, std::size_t n)
{
    const std::ptrdiff_t written = os.write(fd, p, n);
    return written == static_cast<std::ptrdiff_t>(n) || put_rest(os, fd, p, n, written);
}

// Writes msg as the line that ends the run on a failure and returns the exit
// status 1. When out cannot take it, says so on standard error instead. A
// console is shown the message as text; a file or a pipe gets its UTF-8
// bytes.
int fail(const platform& os, int out, std::string_view msg);
