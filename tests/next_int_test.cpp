// Tests of next_int, the scanner that reads a line's integers as
// `std::istringstream >> int` does in the classic locale.
#include "next_int.hpp"
#include "scanner_support.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using namespace posneg;
using namespace scanner;

TEST(NextInt, OneRead)
{
    const struct {
        std::string input;
        bool ok;
        int expected;
        std::size_t consumed;
    } cases[] = {
        // Plain values and signs.
        {"0", true, 0, 1},
        {"7", true, 7, 1},
        {"-7", true, -7, 2},
        {"+7", true, 7, 2},
        {"-0", true, 0, 2},
        {"007", true, 7, 3},
        {"-0000000000000000000042", true, -42, 23},
        {"000000000", true, 0, 9},
        {"-000000000", true, 0, 10},
        // Every length of a run of digits up to one more than an int has,
        // with and without leading zeros before it.
        {"12", true, 12, 2},
        {"123", true, 123, 3},
        {"1234", true, 1234, 4},
        {"12345", true, 12345, 5},
        {"123456", true, 123456, 6},
        {"1234567", true, 1234567, 7},
        {"12345678", true, 12345678, 8},
        {"-99999999", true, -99999999, 9},
        {"123456789", true, 123456789, 9},
        {"1234567890", true, 1234567890, 10},
        {"12345678901", false, 0, 0},
        {"0000000012345678", true, 12345678, 16},
        {"0000000123456789", true, 123456789, 16},
        {"01234567 8", true, 1234567, 8},
        {"1000000000", true, 1000000000, 10},
        // The ends of the range and one past each.
        {"2147483647", true, INT_MAX, 10},
        {"-2147483648", true, INT_MIN, 11},
        {"2147483648", false, 0, 0},
        {"-2147483649", false, 0, 0},
        {"99999999999999999999999", false, 0, 0},
        {"00000000002147483647", true, INT_MAX, 20},
        {"-00000000002147483648", true, INT_MIN, 21},
        {"2147483650", false, 0, 0},
        {"2999999999", false, 0, 0},
        {"1999999999", true, 1999999999, 10},
        // Leading whitespace is skipped: space, \t, \n, \v, \f, \r.
        {" \t\n\v\f\r5", true, 5, 7},
        // Reading stops at the first character that cannot continue it.
        {"12abc", true, 12, 2},
        {"1-2", true, 1, 1},
        {"3.5", true, 3, 1},
        {"0x1f", true, 0, 1},
        {"5\x80", true, 5, 1},
        // The bytes just past each end of '0' to '9'.
        {"12:", true, 12, 2},
        {"1234567:9", true, 1234567, 7},
        {"7/", true, 7, 1},
        {"12345678/", true, 12345678, 8},
        {":5", false, 0, 0},
        {"/5", false, 0, 0},
        {"9\0 1"s, true, 9, 1},
        // No integer here.
        {"", false, 0, 0},
        {"   ", false, 0, 0},
        {"-", false, 0, 0},
        {"+", false, 0, 0},
        {"  -", false, 0, 0},
        {"+-5", false, 0, 0},
        {"--5", false, 0, 0},
        {"- 5", false, 0, 0},
        {"x5", false, 0, 0},
        {".5", false, 0, 0},
        // Octal escapes: 0xA0 (a no-break space in Latin-1) and NUL, each before a 5.
        {"\2405", false, 0, 0},
        {"\0005"s, false, 0, 0},
    };
    for (const auto& c : cases) {
        const char* const begin = c.input.c_str();
        int element = INT_MIN + 12345;
        const char* const p = next_int(begin, element);
        EXPECT_EQ(p != nullptr, c.ok) << "input \"" << printable(c.input) << '"';
        if (c.ok && p != nullptr) {
            EXPECT_EQ(element, c.expected) << "input \"" << printable(c.input) << '"';
            EXPECT_EQ(static_cast<std::size_t>(p - begin), c.consumed)
                << "input \"" << printable(c.input) << '"';
        }
    }
}

// Generated lines built from the pieces that matter to a number's reading.
std::string random_line(std::mt19937& rng)
{
    // clang-format off
    static const char* const pieces[] = {
        "0", "1", "7", "9", "42", "-", "+", "--", "+-", " ", "  ", "\t", "\v", "\f", "\r", "\n",
        "x", ".", "e", "0x", "/", ":", "\x80", "\xff", "\xa0", "2147483647", "2147483648", "-2147483648",
        "-2147483649", "4294967296", "99999999999999999999", "0000000000000",
    };
    // clang-format on
    std::uniform_int_distribution<std::size_t> count(0, 12);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces));
    std::string line;
    for (std::size_t k = count(rng); k > 0; --k) {
        const std::size_t which = pick(rng);
        if (which == std::size(pieces)) {
            line += '\0';
        } else {
            line += pieces[which];
        }
    }
    return line;
}

TEST(NextInt, SameAsFormattedExtraction)
{
    std::mt19937 rng(20261215);
    for (int k = 0; k < 200000; ++k) {
        const std::string line = random_line(rng);
        ASSERT_NO_FATAL_FAILURE(expect_as_extracted(line));
    }
}

} // namespace
