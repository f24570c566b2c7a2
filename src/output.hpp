// output: the program's writes, whole and unbuffered, and its own messages.
#pragma once

#include <cstddef>
#include <string_view>

// The program's own messages, each said as one line of its own.
inline constexpr std::string_view cannot_open = "Faili ei saa avada.";
inline constexpr std::string_view cannot_read = "Faili ei saa lugeda.";
inline constexpr std::string_view cannot_write = "Väljundisse ei saa kirjutada.";
inline constexpr std::string_view out_of_memory = "Mälu ei jätku.";

// Writes all of p[0..n) to the descriptor fd, resuming after short writes and
// interrupted calls. False when the descriptor cannot take it.
bool put(int fd, const char* p, std::size_t n);

// Writes msg as the line that ends the run on a failure and returns the exit
// status 1. When out cannot take it, says so on standard error instead. On a
// Windows console a message goes out as text the console shows as it reads
// here; to a file or a pipe it is its UTF-8 bytes.
int fail(int out, std::string_view msg);
