// output: the program's writes, whole and unbuffered, and its own messages.
#pragma once

#include <cstddef>
#include <string_view>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

// The program's own messages, each said as one line of its own.
inline constexpr std::string_view cannot_open = "Faili ei saa avada.";
inline constexpr std::string_view cannot_read = "Faili ei saa lugeda.";
inline constexpr std::string_view cannot_write = "Väljundisse ei saa kirjutada.";
inline constexpr std::string_view out_of_memory = "Mälu ei jätku.";

// One call of the platform's unbuffered write; on Windows _write keeps the
// descriptor's text mode, so each '\n' goes out as CR LF.
inline std::ptrdiff_t write_some(int fd, const char* p, std::size_t n)
{
#ifdef _WIN32
    const unsigned chunk = n > 0x7fffffffU ? 0x7fffffffU : static_cast<unsigned>(n);
    return _write(fd, p, chunk);
#else
    return ::write(fd, p, n);
#endif
}

// What put does once the first write has taken less than all of it: resumes
// after a short write or an interrupted call.
bool put_rest(int fd, const char* p, std::size_t n, std::ptrdiff_t written);

// Writes all of p[0..n) to the descriptor fd, resuming after short writes and
// interrupted calls. False when the descriptor cannot take it.
// Inline: nearly every write takes the whole line at once, and it is made
// once for every output line.
inline bool put(int fd, const char* p, std::size_t n)
{
    const std::ptrdiff_t written = write_some(fd, p, n);
    return written == static_cast<std::ptrdiff_t>(n) || put_rest(fd, p, n, written);
}

// Writes msg as the line that ends the run on a failure and returns the exit
// status 1. When out cannot take it, says so on standard error instead. On a
// Windows console a message goes out as text the console shows as it reads
// here; to a file or a pipe it is its UTF-8 bytes.
int fail(int out, std::string_view msg);
