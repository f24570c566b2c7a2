// line_fuzz: any bytes as one line. The scanner must yield exactly the
// integers that `std::istringstream >> int` yields in the classic locale, in
// order, find_int must find each in its plain decimal form, and posneg must
// agree with the rule stated plainly.
#include "next_int.hpp"
#include "posneg.hpp"
#include "reference.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);
    // The scanner may read this far past the line's NUL.
    const std::string text = line + std::string(posneg::scan_padding, '\0');

    std::vector<int> scanned;
    int element = 0;
    for (const char* p = posneg::next_int(text.c_str(), element); p != nullptr;
         p = posneg::next_int(p, element)) {
        scanned.push_back(element);
    }
    if (scanned != extracted_ints(line)) {
        std::abort();
    }

    // find_int finds the same integers, each as its plain decimal form.
    std::size_t k = 0;
    const char* digits = nullptr;
    bool negative = false;
    for (const char* p = posneg::find_int(text.c_str(), digits, negative); p != nullptr;
         p = posneg::find_int(p, digits, negative), ++k) {
        if (k == scanned.size() ||
            std::string(negative ? "-" : "").append(digits, p) != std::to_string(scanned[k])) {
            std::abort();
        }
    }
    if (k != scanned.size()) {
        std::abort();
    }
    if (!scanned.empty() && posneg::posneg(scanned.data(), scanned.size()) != stated_class(scanned)) {
        std::abort();
    }
    return 0;
}
