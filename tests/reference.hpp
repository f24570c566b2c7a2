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
