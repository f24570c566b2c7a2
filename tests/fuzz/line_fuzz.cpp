// line_fuzz: any bytes as one line. The scanner must yield exactly the
// integers that `std::istringstream >> int` yields in the classic locale, in
// order, and posneg must agree with the rule stated plainly.
#include "posneg.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);

    std::vector<int> scanned;
    int element = 0;
    for (const char* p = next_int(line.c_str(), element); p != nullptr; p = next_int(p, element)) {
        scanned.push_back(element);
    }

    std::istringstream ss(line);
    ss.imbue(std::locale::classic());
    std::vector<int> extracted;
    while (ss >> element) {
        extracted.push_back(element);
    }
    if (scanned != extracted) {
        std::abort();
    }

    if (!scanned.empty()) {
        const bool all_positive = std::all_of(scanned.begin(), scanned.end(), [](int v) { return v > 0; });
        const bool all_negative = std::all_of(scanned.begin(), scanned.end(), [](int v) { return v < 0; });
        const int expected = all_positive ? 1 : all_negative ? -1 : 0;
        if (posneg(scanned.data(), scanned.size()) != expected) {
            std::abort();
        }
    }
    return 0;
}
