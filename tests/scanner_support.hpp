// scanner_support: the scanner's tests' helpers: the text as the scanner
// needs it, what it yields from a line, and a line shown readably.
#pragma once

#include "next_int.hpp"
#include "reference.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scanner {

using posneg::next_int;

// Every integer the scanner yields from a line, in order.
inline std::vector<int> scan(const std::string& line)
{
    std::vector<int> found;
    int element = 0;
    for (const char* p = next_int(line.c_str(), element); p != nullptr; p = next_int(p, element)) {
        found.push_back(element);
    }
    return found;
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

// The scanner yields from line exactly what formatted extraction does.
inline void expect_as_extracted(const std::string& line)
{
    ASSERT_EQ(scan(line), extracted_ints(line)) << "line \"" << printable(line) << '"';
}

} // namespace scanner
