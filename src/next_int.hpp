// next_int: the scanner that finds a line's integers, as formatted extraction does.
#pragma once

#include "bytes.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace posneg {

// The classic locale's whitespace: space, \t, \n, \v, \f and \r. It is a
// table, so that testing a byte costs one load, not two comparisons.
inline constexpr auto spaces = [] {
    std::array<bool, 256> table{};
    for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}();

inline bool is_space(char c)
{
    return spaces[static_cast<unsigned char>(c)];
}

// The length of a sign at a byte: 1 for '+' and '-', else 0. It is a table,
// so that stepping over a sign costs a load and an add, not a branch.
inline constexpr auto sign_lengths = [] {
    std::array<unsigned char, 256> table{};
    table['+'] = 1;
    table['-'] = 1;
    return table;
}();

inline bool is_digit(char c)
{
    return static_cast<unsigned char>(c - '0') <= 9;
}

// Counts the decimal digits in w, from its lowest byte up to the first byte
// that is not one. All eight bytes are tested at once.
inline unsigned leading_digits(std::uint64_t w)
{
    // A byte's high bit ends up set unless the byte is '0' to '9'. Below '0',
    // the subtraction wraps it; above '9', the addition carries into it.
    // Borrows and carries move only into later bytes, past the first
    // non-digit, so they change no answer.
    const std::uint64_t t = w - 0x3030303030303030U;
    const std::uint64_t non_digits = (t | (t + 0x7676767676767676U)) & 0x8080808080808080U;
    if (non_digits == 0) {
        return 8;
    }
    // The lowest flag marks the first non-digit. One bit scan finds it.
    return static_cast<unsigned>(std::countr_zero(non_digits)) / 8;
}

// The value of the first n digits in w, n from 1 to 8. The digits are
// combined in pairs, then fours, then eights; each step is one
// multiplication and a shift.
inline std::uint64_t value_of_digits(std::uint64_t w, unsigned n)
{
    // Shift the digits to the top. The emptied bytes below act as leading zeros.
    w = (w & 0x0F0F0F0F0F0F0F0FU) << (8 * (8 - n));
    w = (w * (1 + (10U << 8)) >> 8) & 0x00FF00FF00FF00FFU;
    w = (w * (1 + (100U << 16)) >> 16) & 0x0000FFFF0000FFFFU;
    return w * (1 + (std::uint64_t{10000} << 32)) >> 32;
}

// How many bytes after the text's NUL the scan may read. It reads digits
// eight at a time.
inline constexpr std::size_t scan_padding = 7;

// The most digits an int has: those of INT_MIN's magnitude.
inline constexpr std::size_t longest_int_digits = 10;
static_assert(std::numeric_limits<int>::digits10 + 1 == longest_int_digits);

// Finds one integer at p as `std::istringstream >> int` reads it in the
// classic locale: whitespace is skipped, then an optional sign, then decimal
// digits up to the first character that cannot continue them. The integer
// must be in the range of int. Returns the position after its last digit,
// or nullptr when no integer can be read there: only whitespace is left,
// no digit follows, or the integer is out of range.
//
// It does not compute the integer. It sets digits to the integer's first
// significant digit in the text (leading zeros skipped; a zero keeps one),
// and negative to whether the integer is below zero. The integer's plain
// decimal form is then a '-' when negative, then the text from digits up to
// the returned position.
//
// The text must end with a NUL, as a std::string's does, and scan_padding
// readable bytes of any value must follow it. So the scan needs no end
// pointer. A NUL inside the text stops the scan as any other junk does.
//
// It is defined here to be inlined. It runs twice for every integer of the
// input, and a call would cost a good part of what the scan itself does.
inline const char* find_int(const char* p, const char*& digits, bool& negative)
{
    while (is_space(*p)) {
        ++p;
    }
    bool minus = *p == '-';
    p += sign_lengths[static_cast<unsigned char>(*p)];
    // Nearly every int has fewer than eight digits: one step finds them all.
    unsigned run = leading_digits(load8(p));
    if (run == 0) {
        return nullptr;
    }
    // Skip leading zeros, however many. A zero keeps its last one, and has
    // no sign.
    if (*p == '0') {
        while (p[0] == '0' && is_digit(p[1])) {
            ++p;
        }
        run = leading_digits(load8(p));
        minus = minus && !(run == 1 && *p == '0');
    }
    digits = p;
    negative = minus;
    p += run;
    // Eight digits or more: find the rest, then check the range. Fewer
    // digits are always in range. Ten digits are in range up to INT_MAX's
    // magnitude, or INT_MIN's, which is one more. More are never in range.
    if (run == 8) {
        while (is_digit(*p)) {
            ++p;
        }
        const auto length = static_cast<std::size_t>(p - digits);
        if (length >= longest_int_digits &&
            (length > longest_int_digits ||
             std::memcmp(digits, minus ? "2147483648" : "2147483647", longest_int_digits) > 0)) {
            return nullptr;
        }
    }
    return p;
}

// Reads into element the integer that find_int finds at p. Returns the
// position after it, or nullptr when there is none.
inline const char* next_int(const char* p, int& element)
{
    const char* digits = nullptr;
    bool negative = false;
    const char* const end = find_int(p, digits, negative);
    if (end == nullptr) {
        return nullptr;
    }
    const auto length = static_cast<unsigned>(end - digits);
    std::uint64_t value = value_of_digits(load8(digits), length < 8 ? length : 8);
    for (const char* q = digits + 8; q < end; ++q) {
        value = value * 10 + static_cast<unsigned>(*q - '0');
    }
    element =
        static_cast<int>(negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value));
    return end;
}

} // namespace posneg
