// posneg: the sign class of a line's integers, and the scanner that finds them.
#include "posneg.hpp"

#include <climits>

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

// The classic locale's whitespace; a line never holds '\n', but a caller's
// buffer may.
bool is_space(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

const char* next_int(const char* p, const char* end, int& element)
{
    while (p != end && is_space(*p)) {
        ++p;
    }
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) {
        ++p;
    }
    if (p == end || !is_digit(*p)) {
        return nullptr;
    }
    // The magnitude of INT_MIN is one more than INT_MAX.
    const unsigned long long limit =
        negative ? static_cast<unsigned long long>(INT_MAX) + 1 : INT_MAX;
    unsigned long long value = 0;
    for (; p != end && is_digit(*p); ++p) {
        value = value * 10 + static_cast<unsigned>(*p - '0');
        if (value > limit) {
            return nullptr;
        }
    }
    element = negative ? static_cast<int>(-static_cast<long long>(value))
                       : static_cast<int>(value);
    return p;
}
