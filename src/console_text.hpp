// console_text: where a long text is cut into pieces for a console, so
// that no piece ends inside a character.
#pragma once

#include <array>
#include <cstddef>

namespace posneg {

// The bytes that begin a character of two bytes in a double-byte code page.
// A single-byte code page has none.
using lead_bytes = std::array<bool, 256>;

// Where the piece of text[0, n) that starts at begin ends: at most most
// bytes on, and never inside a character. In UTF-8 a character's bytes
// after its first are 10xxxxxx, at most three of them. Otherwise a lead
// byte begins a character of two, and the characters are counted from
// begin, which must begin one. most must be at least 4, so that every
// piece holds a character.
inline std::size_t piece_end(const char* text, std::size_t begin, std::size_t n, std::size_t most, bool utf8,
                             const lead_bytes& leads)
{
    const std::size_t limit = n - begin > most ? begin + most : n;
    if (limit == n) {
        return n;
    }
    std::size_t end = limit;
    if (utf8) {
        for (int k = 0; k < 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++k) {
            --end;
        }
        return end;
    }
    for (end = begin;;) {
        const std::size_t next = end + (leads[static_cast<unsigned char>(text[end])] ? 2 : 1);
        if (next > limit) {
            return end;
        }
        end = next;
    }
}

} // namespace posneg
