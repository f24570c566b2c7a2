// scanner_support: the scanner's tests' helpers: the text as the scanner
// needs it, what it yields from a line, and a line shown readably.
#pragma once

#include "next_int.hpp"
#include "reference.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scanner {

using posneg::find_int;
using posneg::next_int;
using posneg::scan_padding;

// The text as the scanner needs it: its NUL, then the bytes it may read past it.
inline std::string padded(const std::string& text)
{
    return text + std::string(scan_padding, '\0');
}

// Every integer the scanner yields from a line, in order.
inline std::vector<int> scan(const std::string& line)
{
    const std::string text = padded(line);
    std::vector<int> found;
    int element = 0;
    for (const char* p = next_int(text.c_str(), element); p != nullptr; p = next_int(p, element)) {
        found.push_back(element);
    }
    return found;
}

// An integer's plain decimal form as find_int gives it.
inline std::string decimal_form(const char* digits, const char* end, bool negative)
{
    std::string form = negative ? "-" : "";
    return form.append(digits, end);
}

// The plain decimal form of every integer find_int finds in a line, in order.
inline std::vector<std::string> decimals(const std::string& line)
{
    const std::string text = padded(line);
    std::vector<std::string> found;
    const char* digits = nullptr;
    bool negative = false;
    for (const char* p = find_int(text.c_str(), digits, negative); p != nullptr;
         p = find_int(p, digits, negative)) {
        found.push_back(decimal_form(digits, p, negative));
    }
    return found;
}

inline std::vector<std::string> to_strings(const std::vector<int>& values)
{
    std::vector<std::string> strings;
    strings.reserve(values.size());
    for (const int v : values) {
        strings.push_back(std::to_string(v));
    }
    return strings;
}

inline std::string printable(const std::string& s)
{
    std::string out;
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The scanner yields from line exactly what formatted extraction does, and
// find_int finds each integer in its plain decimal form.
inline void expect_as_extracted(const std::string& line)
{
    const std::vector<int> expected = extracted_ints(line);
    ASSERT_EQ(scan(line), expected) << "line \"" << printable(line) << '"';
    ASSERT_EQ(decimals(line), to_strings(expected)) << "line \"" << printable(line) << '"';
}

} // namespace scanner
