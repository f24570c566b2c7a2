// next_int: the scanner that reads a line's integers.
#include "next_int.hpp"

#include <cstdint>
#include <limits>

namespace posneg {
namespace {

// The classic locale's whitespace: space, \t, \n, \v, \f and \r.
bool is_space(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

const char* next_int(const char* p, int& element)
{
    while (is_space(*p)) {
        ++p;
    }
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    if (!is_digit(*p)) {
        return nullptr;
    }
    // The magnitude may reach INT_MAX's, or INT_MIN's, which is one more.
    const std::int64_t largest = std::int64_t{std::numeric_limits<int>::max()} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (; is_digit(*p); ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > largest) {
            return nullptr;
        }
    }
    element = static_cast<int>(negative ? -magnitude : magnitude);
    return p;
}

} // namespace posneg
