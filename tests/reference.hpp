// reference: what the program must compute, stated plainly with the standard
// streams, for the tests and fuzz targets to hold it against.
#pragma once

#include <algorithm>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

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

// The whole report of a file's text, read as the program reads it on Linux.
inline std::string expected_report(const std::string& text)
{
    std::istringstream file(text);
    std::string report;
    for (std::string line; std::getline(file, line);) {
        report += line + '\n';
        const std::vector<int> found = extracted_ints(line);
        for (const int element : found) {
            report += std::to_string(element) + '\n';
        }
        report += "POSNEG=" + std::to_string(stated_class(found)) + '\n';
    }
    return report;
}
