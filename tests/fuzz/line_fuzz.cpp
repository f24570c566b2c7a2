// line_fuzz: any bytes as one line. The scanner must yield exactly the
// integers that `std::istringstream >> int` yields in the classic locale, in
// order, and posneg must agree with the rule stated plainly.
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
    std::vector<int> scanned;
    int element = 0;
    for (const char* p = posneg::next_int(line.c_str(), element); p != nullptr;
         p = posneg::next_int(p, element)) {
        scanned.push_back(element);
    }
    if (scanned != extracted_ints(line)) {
        std::abort();
    }

    if (!scanned.empty() && posneg::posneg(scanned.data(), scanned.size()) != stated_class(scanned)) {
        std::abort();
    }
    return 0;
}
