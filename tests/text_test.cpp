// Tests of the text layer: a file's bytes, in each form it may take, as the
// text in UTF-8 that read_text gives. Files are read in pieces of a byte up
// to whole, into rooms of 5 to 10 bytes, with reads interrupted; the text
// must be the reference's for the file.
#include "lines.hpp"
#include "reference.hpp"
#include "test_platform.hpp"
#include "text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using posneg::least_room;
using namespace test_platform;

// How a file is read: pieces of at most read_size bytes, into a room of
// room bytes, every other read interrupted or none. The room holds stale
// bytes before the first read, as a buffer may: a byte past those read
// must never be looked at.
struct reading {
    std::size_t read_size = SIZE_MAX;
    std::size_t room = least_room;
    bool interrupted = false;
    char stale = 0;
};

std::string described(const reading& r)
{
    return "reads of " + (r.read_size == SIZE_MAX ? "any size"s : std::to_string(r.read_size)) + ", room " +
           std::to_string(r.room) + (r.interrupted ? ", every other read interrupted" : "");
}

// The text that read_text gives of the file, call by call, until it ends;
// and, where asked is given, how much each read of the file asked for.
std::string text_read(const std::string& file, bool text_mode, const reading& how,
                      std::vector<std::size_t>* asked = nullptr)
{
    settings s;
    s.text_mode = text_mode;
    s.read_size = how.read_size;
    if (how.interrupted) {
        s.faults = {{call::read, 1, EINTR, repeat::every_other}};
    }
    input_platform platform(file, s);
    posneg::platform& os = platform.os();
    const auto in = std::make_unique<posneg::text_input>(os);
    std::vector<char> room(how.room, how.stale);
    std::string text;
    // More calls than any file here needs: a run that makes them has run away.
    bool ended = false;
    for (std::size_t calls = 0; !ended && calls < 16 * file.size() + 16; ++calls) {
        const std::ptrdiff_t got = posneg::read_text(os, input_descriptor, *in, room.data(), room.size());
        ended = got == 0;
        if (got < 0) {
            EXPECT_FALSE(in->failure) << "only interrupted reads fail here";
        } else {
            EXPECT_LE(static_cast<std::size_t>(got), room.size());
            text.append(room.data(), static_cast<std::size_t>(got));
        }
    }
    EXPECT_TRUE(ended) << "read_text did not end: " << ::testing::PrintToString(file);
    if (asked != nullptr) {
        *asked = platform.seen().reads_asked;
    }
    return text;
}

// The readings every file here goes through: rooms of 5 to 10 bytes, with
// pieces of one to three bytes, which split a mark, a unit, a surrogate
// pair and a CR LF across reads, and interrupted reads.
std::vector<reading> small_readings()
{
    std::vector<reading> all;
    for (std::size_t room = least_room; room <= 10; ++room) {
        for (const std::size_t read_size :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, SIZE_MAX}) {
            for (const bool interrupted : {false, true}) {
                all.push_back({read_size, room, interrupted});
            }
        }
    }
    return all;
}

// Marks, text mode's CR LF and Ctrl-Z, and what neither changes.
TEST(Text, Table)
{
    const struct {
        const char* name;
        std::string file;
        bool text_mode;
    } cases[] = {
        {"empty file", "", false},
        {"UTF-8 mark", "\xEF\xBB\xBF-3 5\n", false},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", false},
        {"UTF-8 mark twice",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "1\n",
         false},
        {"UTF-8 mark inside a line", "1 \xEF\xBB\xBF\n", false},
        {"UTF-8 mark cut short", "\xEF\xBB", false},
        {"UTF-8 mark's first byte alone", "\xEF", false},
        {"Ctrl-Z an ordinary byte", "1\x1A\n2", false},
        {"CR LF kept", "1 2\r\n", false},
        {"CR LF lines", "3 5 8\r\n-2 4\r\n", true},
        {"CR LF, no final newline", "-1\r\n-7", true},
        {"lone CR inside a line", "1\r2\r\n", true},
        {"CR at the end of the file", "1\r", true},
        {"CR LF after a UTF-8 mark", "\xEF\xBB\xBF\r\n1\r\n", true},
        {"Ctrl-Z part way through a line", "1 2\0323 4\r\n5\r\n", true},
        {"Ctrl-Z at a line's start", "-1\r\n\0322\r\n", true},
        {"Ctrl-Z first", "\032-1\r\n", true},
        {"CR before Ctrl-Z", "-1\r\0322\r\n", true},
    };
    for (const auto& c : cases) {
        for (const reading& how : small_readings()) {
            EXPECT_EQ(text_read(c.file, c.text_mode, how), text_of_file(c.file, c.text_mode))
                << c.name << ", " << described(how);
        }
    }
}

// Texts in every form, text mode or not: each reads as its UTF-8 text.
TEST(Text, TextInEveryForm)
{
    const std::string texts[] = {
        "3 5 8\n-2 4\n",
        "3 5 8\r\n-2 4\r\n-1",
        // \u041A holds a byte 1A, \u0A0D and \u0D41 \u010A the bytes 0D 0A.
        "1 \u041A 2\r\n-3 \u0A0D 4\n5 \u0D41\u010A\n",
        "7 \U0001F600 \u00F5\u0161\u017E 8\r\n\U0010FFFF\U00010000 -1\r\n",
        "\u00C4ra 1\r\n\0322\n",
        // Four units at once are ASCII only when each is: the last is not.
        "123\u00F5 1\n",
        "123\u0161 1\n",
        "123\u8000 1\n",
        "",
    };
    for (const std::string& text : texts) {
        for (const auto& form : file_forms) {
            for (const bool text_mode : {false, true}) {
                for (const reading& how : small_readings()) {
                    EXPECT_EQ(text_read(form.file(text), text_mode, how),
                              text_mode ? as_text_mode(text) : text)
                        << form.name << (text_mode ? ", text mode, " : ", ") << described(how) << ": "
                        << text;
                }
            }
        }
    }
}

// A file of a byte-order mark, the UTF-16 units, then the odd bytes.
std::string utf16_units(bool big_endian, std::initializer_list<char16_t> units, const std::string& odd = "")
{
    std::string file = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t u : units) {
        const auto high = static_cast<char>(u >> 8);
        const auto low = static_cast<char>(u & 0xFF);
        file += big_endian ? std::string{high, low} : std::string{low, high};
    }
    return file + odd;
}

// What is not whole UTF-16: a surrogate without its pair, an odd last byte.
// And what UTF-16 is not: a mark of UTF-32 is read as UTF-16 that starts with
// U+0000.
TEST(Text, BrokenUtf16)
{
    const std::string files[] = {
        utf16_units(false, {u'1', u'\n'}),                       // a mark and one line: no fault
        utf16_units(false, {u'1', u' ', 0xD800, u'2'}),          // a high surrogate, then a unit
        utf16_units(false, {u'1', u' ', 0xDC00, u'2'}),          // a low surrogate alone
        utf16_units(false, {u'1', u' ', 0xD800}),                // a high surrogate last
        utf16_units(false, {u'1', u' ', 0xD800}, "3"),           // a high surrogate, then an odd byte
        utf16_units(true, {u'5', u' ', 0xD800, 0xD800, 0xDC00}), // two high surrogates, then a low
        utf16_units(false, {u'1'}, "2"),                         // an odd last byte
        utf16_units(true, {u'1'}, "2"),                          // an odd last byte
        utf16_units(false, {0, u'5', u'\n'}),                    // a mark of UTF-32 LE
        utf16_units(false, {0xD800, 0xE000}),                    // a high surrogate, then U+E000
        utf16_units(false, {}),                                  // a mark alone
        utf16_units(true, {}),                                   // a mark alone
        "\xFF",
        "\xFE",
        "\xFF\xFF 1\n", // no mark
    };
    for (const std::string& file : files) {
        for (reading how : small_readings()) {
            // Stale bytes that would end a mark begun by the file's one byte.
            for (const char stale : {'\0', '\xFE', '\xFF'}) {
                how.stale = stale;
                EXPECT_EQ(text_read(file, false, how), text_of_file(file, false))
                    << ::testing::PrintToString(file) << ", " << described(how) << ", stale byte "
                    << int{static_cast<unsigned char>(stale)};
            }
        }
    }
}

// Every character, U+0000 to U+10FFFF but the surrogates, in UTF-16 either
// endian, read whole and seven bytes at a time, into the smallest room and
// into the buffer's first: each comes out as its UTF-8.
TEST(Text, EveryCharacterInUtf16)
{
    std::string text;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c < 0xD800 || c >= 0xE000) {
            append_utf8(text, c);
        }
    }
    for (const bool big_endian : {false, true}) {
        const std::string file = utf16_file(text, big_endian);
        for (const reading& how : {reading{7, least_room}, reading{SIZE_MAX, least_room},
                                   reading{7, posneg::longest_line(posneg::first_capacity)},
                                   reading{SIZE_MAX, posneg::longest_line(posneg::first_capacity)}}) {
            EXPECT_TRUE(text_read(file, false, how) == text)
                << (big_endian ? "big" : "little") << "-endian, " << described(how);
        }
    }
}

// A file is read a roomful at a time, not byte by byte, whatever its form,
// in the smallest room and in the buffer's first: every read asks for the
// room there is, or for what a UTF-16 file's array holds where that is
// less, less up to three bytes kept from the read before: the start of a
// mark, or of a character. A file that fits one read is read once, then
// once more to find its end.
TEST(Text, ReadsAsFewAsTheFileNeeds)
{
    for (const std::size_t room :
         {least_room, std::size_t{10}, posneg::longest_line(posneg::first_capacity)}) {
        const std::size_t one_read = std::min(room, posneg::utf16_capacity);
        for (const auto& form : file_forms) {
            const std::size_t mark = form.file("").size();
            for (const std::size_t size : {room - 1, room, room + 1, 3 * room + 1}) {
                const std::string file = form.file(std::string(size - mark, '7')).substr(0, size);
                const std::string row = std::string(form.name) + ", a file of " + std::to_string(size) +
                                        " bytes, room " + std::to_string(room);
                std::vector<std::size_t> asked;
                const std::string text = text_read(file, false, {SIZE_MAX, room, false}, &asked);
                ASSERT_EQ(text, text_of_file(file, false)) << row;
                const std::size_t least = *std::min_element(asked.begin(), asked.end());
                EXPECT_GE(least + 3, one_read) << row << ": a read asked for " << least << " bytes";
                if (size <= one_read) {
                    EXPECT_EQ(asked.size(), 2U) << row;
                }
            }
        }
    }
}

} // namespace
