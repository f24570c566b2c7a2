// posneg: the sign class of a line's integers, and the scanner that finds them.
#pragma once

#include <cstddef>

// 1 when every one of the n integers at m is positive, -1 when every one is
// negative, 0 otherwise. Needs n >= 1: the first element sets the sign.
int posneg(const int* m, std::size_t n);

// Reads one integer at p the way `std::istringstream >> int` does in the
// classic locale: skip whitespace, an optional sign, decimal digits up to the
// first character that cannot continue them, within the range of int.
// Returns the position after the last digit, or nullptr when no integer can be
// read there (only whitespace left, no digit, or out of range). The text must
// end with a NUL, as a std::string's does: the scan needs no end pointer, and a
// NUL inside the text ends it as any other junk does.
const char* next_int(const char* p, int& element);
