// reference: what the program must compute, stated plainly with the standard
// streams, for the tests and fuzz targets to hold it against; and the inputs
// the tests generate.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// The program's messages, each the line that ends a run; ä is C3 A4 in UTF-8.
namespace message {
inline const std::string cannot_open = "Faili ei saa avada.\n";
inline const std::string cannot_read = "Faili ei saa lugeda.\n";
inline const std::string cannot_write = "V\xC3\xA4ljundisse ei saa kirjutada.\n";
inline const std::string out_of_memory = "M\xC3\xA4lu ei j\xC3\xA4tku.\n";
inline const std::string press_enter = "Akna sulgemiseks vajuta Enter.\n";
} // namespace message

// Every integer that `std::istringstream >> int` yields from a line, in order.
inline std::vector<int> extracted_ints(const std::string& line)
{
    std::istringstream ss(line);
    ss.imbue(std::locale::classic());
    std::vector<int> found;
    int element = 0;
    while (ss >> element) {
        found.push_back(element);
    }
    return found;
}

// 1 when there are integers and all are positive, -1 when all are negative,
// 0 otherwise.
inline int stated_class(const std::vector<int>& found)
{
    const auto all = [&found](auto holds) {
        return !found.empty() && std::all_of(found.begin(), found.end(), holds);
    };
    return all([](int v) { return v > 0; }) ? 1 : all([](int v) { return v < 0; }) ? -1 : 0;
}

// The lines of a text, without their newlines.
inline std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream s(text);
    for (std::string line; std::getline(s, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A line's report but its class line: its echo, then each integer found.
inline std::string echo_and_integers(const std::string& line, const std::vector<int>& found)
{
    std::string report = line + '\n';
    for (const int element : found) {
        report += std::to_string(element) + '\n';
    }
    return report;
}

// A line's class line.
inline std::string class_line(const std::vector<int>& found)
{
    return "POSNEG=" + std::to_string(stated_class(found)) + '\n';
}

// The whole report of a file's text, read as the program reads it on Linux.
inline std::string expected_report(const std::string& text)
{
    std::istringstream file(text);
    std::string report;
    for (std::string line; std::getline(file, line);) {
        const std::vector<int> found = extracted_ints(line);
        report += echo_and_integers(line, found) + class_line(found);
    }
    return report;
}

// Appends the character c to text in UTF-8.
inline void append_utf8(std::string& text, char32_t c)
{
    if (c < 0x80) {
        text += static_cast<char>(c);
        return;
    }
    // The first byte's marks for one, two and three bytes after it.
    constexpr unsigned leads[] = {0, 0xC0, 0xE0, 0xF0};
    const int tail = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    text += static_cast<char>(leads[tail] | (c >> (6 * tail)));
    for (int k = tail - 1; k >= 0; --k) {
        text += static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F));
    }
}

// The file that holds text, which is valid UTF-8, in UTF-16 with its
// byte-order mark.
inline std::string utf16_file(const std::string& text, bool big_endian)
{
    std::string file;
    const auto unit = [&](unsigned u) {
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        file += big_endian ? std::string{high, low} : std::string{low, high};
    };
    unit(0xFEFF);
    for (std::size_t k = 0; k < text.size();) {
        const auto lead = static_cast<unsigned char>(text[k]);
        const int tail = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t c = tail == 0 ? lead : lead & (0x3FU >> tail);
        for (int t = 1; t <= tail; ++t) {
            c = c << 6 | (static_cast<unsigned char>(text[k + static_cast<std::size_t>(t)]) & 0x3F);
        }
        k += static_cast<std::size_t>(tail) + 1;
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return file;
}

// The forms a file may take, each made from its text: its bytes as they
// are, UTF-8 with a byte-order mark, and UTF-16 with one, either endian.
struct file_form {
    const char* name;
    std::string (*file)(const std::string& text);
};
inline const file_form file_forms[] = {
    {"bytes", [](const std::string& text) { return text; }},
    {"UTF-8 with its mark", [](const std::string& text) { return "\xEF\xBB\xBF" + text; }},
    {"UTF-16 LE", [](const std::string& text) { return utf16_file(text, false); }},
    {"UTF-16 BE", [](const std::string& text) { return utf16_file(text, true); }},
};

// Text as Windows's text mode reads it: up to its first Ctrl-Z, each CR LF
// as LF.
inline std::string as_text_mode(std::string text)
{
    text = text.substr(0, text.find('\x1A'));
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.erase(at, 1);
    }
    return text;
}

// The text that a file's bytes hold: a UTF-8 byte-order mark dropped;
// UTF-16 with its mark, either endian, in UTF-8, each surrogate without its
// pair and an odd last byte U+FFFD; any other file its bytes. In text mode
// as Windows reads it.
inline std::string text_of_file(const std::string& bytes, bool text_mode)
{
    std::string text = bytes;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        text = bytes.substr(3);
    } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        const bool big_endian = bytes[0] == '\xFE';
        const auto unit = [&](std::size_t k) {
            const auto first = static_cast<unsigned char>(bytes[k]);
            const auto second = static_cast<unsigned char>(bytes[k + 1]);
            return big_endian ? char32_t{first} << 8 | second : char32_t{second} << 8 | first;
        };
        text.clear();
        std::size_t k = 2;
        for (; k + 1 < bytes.size(); k += 2) {
            const char32_t u = unit(k);
            const bool paired = u >= 0xD800 && u < 0xDC00 && k + 3 < bytes.size() && unit(k + 2) >= 0xDC00 &&
                                unit(k + 2) < 0xE000;
            if (paired) {
                append_utf8(text, 0x10000 + ((u - 0xD800) << 10) + (unit(k + 2) - 0xDC00));
                k += 2;
            } else {
                append_utf8(text, u >= 0xD800 && u < 0xE000 ? 0xFFFD : u);
            }
        }
        if (k < bytes.size()) {
            append_utf8(text, 0xFFFD);
        }
    }
    return text_mode ? as_text_mode(text) : text;
}

// Whether a line holds a byte past ASCII.
inline bool has_letters(const std::string& line)
{
    return std::any_of(line.begin(), line.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; });
}

// A line of exactly size bytes, at least 3, that starts and ends in an integer.
inline std::string line_of(std::size_t size)
{
    std::string line(size, ' ');
    line.front() = '-';
    line[1] = '3';
    line.back() = '7';
    return line;
}

// A file of many lines of 1 to 12 integers, a third of them all positive, a
// third all negative.
inline std::string generated_input(int lines, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> count(1, 12);
    std::uniform_int_distribution<int> value(-999999, 999999);
    std::uniform_int_distribution<int> sign(0, 2);
    std::string text;
    for (int k = 0; k < lines; ++k) {
        const int kind = sign(rng);
        for (int n = count(rng); n > 0; --n) {
            int v = value(rng);
            v = kind == 0 ? std::abs(v) + 1 : kind == 1 ? -std::abs(v) - 1 : v;
            text += std::to_string(v) + (n > 1 ? " " : "");
        }
        text += '\n';
    }
    return text;
}
