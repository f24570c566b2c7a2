// next_int: the scanner that reads a line's integers, as formatted extraction does.
#pragma once

namespace posneg {

// Reads one integer at p as `std::istringstream >> int` reads it in the
// classic locale: whitespace is skipped, then an optional sign, then decimal
// digits up to the first character that cannot continue them. The integer
// must be in the range of int. Stores it in element and returns the
// position after its last digit. Returns nullptr when no integer can be
// read there: only whitespace is left, no digit follows, or the integer is
// out of range.
//
// The text ends with a NUL, as a std::string's does; the scan reads no
// further. A NUL inside the text stops the scan as any other junk does.
const char* next_int(const char* p, int& element);

} // namespace posneg
