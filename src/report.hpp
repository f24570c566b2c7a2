// report: the line loop that writes every line back with its integers and class.
#pragma once

#include <cstddef>
#include <istream>

// Writes all of p[0..n) to the descriptor fd, resuming after short writes and
// interrupted calls. False when the descriptor cannot take it.
bool put(int fd, const char* p, std::size_t n);

// Writes msg as the line that ends the run on a failure and returns the exit
// status 1. When out cannot take it, says so on standard error instead.
int fail(int out, const char* msg);

// Reports every line of in to the descriptor out, one write per output line.
// Returns the exit status: 0 after the last line, 1 after a read error (its
// message goes to out) or a write error (its message goes to standard error).
int report(std::istream& in, int out);
