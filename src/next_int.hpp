// next_int: the scanner that finds a line's integers, as formatted extraction does.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

namespace scan {

// The classic locale's whitespace: space, \t, \n, \v, \f, \r.
inline bool is_space(char c)
{
    return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

inline bool is_digit(char c)
{
    return static_cast<unsigned char>(c - '0') <= 9;
}

} // namespace scan

// Reads one integer at p the way `std::istringstream >> int` does in the
// classic locale: skip whitespace, an optional sign, decimal digits up to the
// first character that cannot continue them, within the range of int.
// Returns the position after the last digit, or nullptr when no integer can be
// read there (only whitespace left, no digit, or out of range). The text must
// end with a NUL, as a std::string's does: the scan needs no end pointer, and a
// NUL inside the text ends it as any other junk does.
//
// digits is set to where the integer's plain decimal form stands in the text:
// without its sign, its digits run from digits up to the returned position,
// with no leading zero (a zero keeps one).
//
// Defined here to be inlined: it runs twice for every integer of the input,
// and a call would cost a good part of what the scan itself does.
inline const char* next_int(const char* p, int& element, const char*& digits)
{
    while (scan::is_space(*p)) {
        ++p;
    }
    const bool negative = *p == '-';
    if (negative || *p == '+') {
        ++p;
    }
    if (!scan::is_digit(*p)) {
        return nullptr;
    }
    // Leading zeros add nothing, however many there are.
    while (*p == '0') {
        ++p;
    }
    const char* const significant = p;
    std::uint64_t value = 0;
    for (unsigned digit; (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) {
        value = value * 10 + digit;
    }
    // No int has more than ten digits, which also rules out a value that
    // wrapped; the magnitude of INT_MIN is one more than INT_MAX. Fewer than
    // ten digits are always in range, and that test comes first for speed.
    const std::ptrdiff_t length = p - significant;
    const std::uint64_t limit = negative ? std::uint64_t{INT_MAX} + 1 : INT_MAX;
    if (length >= 10 && (length > 10 || value > limit)) {
        return nullptr;
    }
    // A zero's one significant digit is the last of its zeros.
    digits = length == 0 ? p - 1 : significant;
    element =
        static_cast<int>(negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value));
    return p;
}

// The same, when only the integer is wanted.
inline const char* next_int(const char* p, int& element)
{
    const char* digits = nullptr;
    return next_int(p, element, digits);
}
