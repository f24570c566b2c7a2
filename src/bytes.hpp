// bytes: eight bytes of text read as one number, for the code that tests
// eight bytes at once: the scanner's digits, the decoder's UTF-16 units.
#pragma once

#include <cstdint>
#include <cstring>

namespace posneg {

// The eight bytes at text, the first in the lowest byte on any machine.
// Compilers make this one load.
inline std::uint64_t load8(const char* text)
{
    unsigned char p[8];
    std::memcpy(p, text, sizeof p);
    return std::uint64_t{p[0]} | std::uint64_t{p[1]} << 8 | std::uint64_t{p[2]} << 16 |
           std::uint64_t{p[3]} << 24 | std::uint64_t{p[4]} << 32 | std::uint64_t{p[5]} << 40 |
           std::uint64_t{p[6]} << 48 | std::uint64_t{p[7]} << 56;
}

} // namespace posneg
