// Tests of where a long text is cut into pieces for a console.
#include "console_text.hpp"
#include "reference.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using posneg::lead_bytes;

// Where each character of text begins, and n: in UTF-8 at each byte that is
// not 10xxxxxx; otherwise counted from the start, two bytes for a lead byte.
std::vector<std::size_t> character_starts(const std::string& text, bool utf8, const lead_bytes& leads)
{
    std::vector<std::size_t> starts;
    for (std::size_t k = 0; k < text.size();) {
        starts.push_back(k);
        const auto byte = static_cast<unsigned char>(text[k]);
        std::size_t length = leads[byte] ? 2 : 1;
        while (utf8 && k + length < text.size() &&
               (static_cast<unsigned char>(text[k + length]) & 0xC0) == 0x80) {
            ++length;
        }
        k += length;
    }
    starts.push_back(text.size());
    return starts;
}

// Each piece ends at the last character start that is at most most bytes
// after its own start, and the pieces cover the text.
TEST(ConsoleText, PiecesEndAtTheLastCharacterThatFits)
{
    lead_bytes double_byte{};
    for (unsigned b = 0x81; b <= 0xFE; ++b) {
        double_byte[b] = b <= 0x9F || b >= 0xE0;
    }
    // Characters of one to four bytes after each other, so that a piece's
    // limit falls at every byte of each; and double-byte characters whose
    // second byte is itself a lead byte.
    std::string utf8_text;
    for (int k = 0; k < 40; ++k) {
        for (const char32_t c : {U'1', U'\u00F5', U'\u20AC', U'\U0001F600', U' '}) {
            append_utf8(utf8_text, c);
        }
    }
    std::string double_byte_text;
    for (int k = 0; k < 40; ++k) {
        double_byte_text += "1\x81\x81\x82\x40 \xE0\x9F\x9F";
    }
    const struct {
        const char* name;
        const std::string& text;
        bool utf8;
        lead_bytes leads;
    } cases[] = {
        {"UTF-8", utf8_text, true, {}},
        {"double-byte", double_byte_text, false, double_byte},
        {"single-byte", double_byte_text, false, {}},
    };
    for (const auto& c : cases) {
        const std::vector<std::size_t> starts = character_starts(c.text, c.utf8, c.leads);
        for (std::size_t most = 4; most <= 9; ++most) {
            for (std::size_t begin = 0; begin < c.text.size();) {
                const std::size_t end =
                    posneg::piece_end(c.text.data(), begin, c.text.size(), most, c.utf8, c.leads);
                std::size_t expected = begin;
                for (const std::size_t start : starts) {
                    expected = start <= begin + most ? start : expected;
                }
                ASSERT_EQ(end, expected) << c.name << ", pieces of at most " << most << ", from " << begin;
                begin = end;
            }
        }
    }
}

} // namespace
