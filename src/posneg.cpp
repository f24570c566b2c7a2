// posneg: the sign class of a line's integers, and the scanner that finds them.
#include "posneg.hpp"

#include <climits>
#include <cstdint>

int posneg(const int* m, std::size_t n)
{
    if (m[0] == 0) {
        return 0;
    }
    const int olek = m[0] > 0 ? 1 : -1;
    for (std::size_t j = 1; j < n; ++j) {
        switch (olek) {
        case 1:
            if (m[j] <= 0) {
                return 0;
            }
            break;
        default:
            if (m[j] >= 0) {
                return 0;
            }
            break;
        }
    }
    return olek;
}

namespace {

// The classic locale's whitespace: space, \t, \n, \v, \f, \r.
bool is_space(char c)
{
    return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

bool is_digit(char c)
{
    return static_cast<unsigned char>(c - '0') <= 9;
}

} // namespace

const char* next_int(const char* p, int& element)
{
    while (is_space(*p)) {
        ++p;
    }
    const bool negative = *p == '-';
    if (negative || *p == '+') {
        ++p;
    }
    if (!is_digit(*p)) {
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
    // wrapped; the magnitude of INT_MIN is one more than INT_MAX.
    const std::uint64_t limit = negative ? std::uint64_t{INT_MAX} + 1 : INT_MAX;
    if (p - significant > 10 || value > limit) {
        return nullptr;
    }
    element =
        static_cast<int>(negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value));
    return p;
}
