// same_text: a text against the one expected, line by line. A failure names
// the first line that differs and shows it both ways, so that a text of
// many lines fails at once and says where, with no diff of the whole.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

// The line of text that holds the byte at, cut to a readable length.
inline std::string line_around(const std::string& text, std::size_t at)
{
    const std::size_t before = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
    const std::size_t begin = before == std::string::npos ? 0 : before + 1;
    const std::size_t end = std::min(text.find('\n', begin), text.size());
    const std::size_t most = 100;
    std::string line = text.substr(begin, std::min(end - begin, most));
    return ::testing::PrintToString(line) + (end - begin > most ? " (cut)" : "");
}

inline ::testing::AssertionResult same_text(const std::string& got, const std::string& expected)
{
    if (got == expected) {
        return ::testing::AssertionSuccess();
    }
    const auto differ = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
    const auto at = static_cast<std::size_t>(differ.first - got.begin());
    const auto line = std::count(got.begin(), differ.first, '\n') + 1;
    return ::testing::AssertionFailure()
           << "line " << line << " is " << line_around(got, at) << ", expected " << line_around(expected, at)
           << " (" << got.size() << " bytes, expected " << expected.size() << ")";
}
