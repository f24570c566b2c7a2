// Tests of the report: the whole program run in-process on files of text,
// its input buffer started small so that short lines reach its edges.
#include "reference.hpp"
#include "sizes.hpp"
#include "test_platform.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace std::string_literals;
using namespace test_platform;

namespace {

using posneg::first_capacity;
using posneg::longest_line;
using posneg::on_stack_limit;

outcome report_of(const std::string& text, std::size_t first_size = small_buffer, bool text_mode = false)
{
    settings how;
    how.first_size = first_size;
    how.text_mode = text_mode;
    return run_program(input_file(text), how);
}

TEST(Report, Table)
{
    const struct {
        const char* name;
        std::string input;
        std::string expected;
        bool text_mode = false;
    } cases[] = {
        {"empty file", "", ""},
        {"two lines", "3 5 8\n-2 4\n", "3 5 8\n3\n5\n8\nPOSNEG=1\n-2 4\n-2\n4\nPOSNEG=0\n"},
        {"no final newline", "1\n-4 -9 -1", "1\n1\nPOSNEG=1\n-4 -9 -1\n-4\n-9\n-1\nPOSNEG=-1\n"},
        {"spaces kept in the echo", "  12   -3 \n", "  12   -3 \n12\n-3\nPOSNEG=0\n"},
        {"the echo is the whole line", "4 x 5\n", "4 x 5\n4\nPOSNEG=1\n"},
        // A line without integers is echoed, and its class is 0.
        {"empty line", "\n", "\nPOSNEG=0\n"},
        {"blank line", " \t \n", " \t \nPOSNEG=0\n"},
        {"first token not an integer", "x 1 2\n", "x 1 2\nPOSNEG=0\n"},
        {"lines between", "1\n\n-1\n", "1\n1\nPOSNEG=1\n\nPOSNEG=0\n-1\n-1\nPOSNEG=-1\n"},
        {"only a newline missing at the end", " ", " \nPOSNEG=0\n"},
        {"bytes echoed as they are", "5\0 6\xff\x80\n"s, "5\0 6\xff\x80\n5\nPOSNEG=1\n"s},
        // A UTF-8 byte-order mark is no text at the start of the file, and
        // bytes like any others elsewhere.
        {"UTF-8 mark",
         "\xEF\xBB\xBF"
         "-3 5\n",
         "-3 5\n-3\n5\nPOSNEG=0\n"},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", ""},
        {"UTF-8 mark twice",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "1\n",
         "\xEF\xBB\xBF"
         "1\n"
         "POSNEG=0\n"},
        {"UTF-8 mark inside a line", "1 \xEF\xBB\xBF\n", "1 \xEF\xBB\xBF\n1\nPOSNEG=1\n"},
        {"UTF-8 mark cut short", "\xEF\xBB", "\xEF\xBB\nPOSNEG=0\n"},
        {"carriage return kept and skipped", "1 2\r\n", "1 2\r\n1\n2\nPOSNEG=1\n"},
        {"Ctrl-Z an ordinary byte", "1\x1A\n2", "1\x1A\n1\nPOSNEG=1\n2\n2\nPOSNEG=1\n"},
        // Text mode reads CR LF as LF; a lone CR stays, whitespace to the scan.
        {"CR LF lines", "3 5 8\r\n-2 4\r\n", "3 5 8\n3\n5\n8\nPOSNEG=1\n-2 4\n-2\n4\nPOSNEG=0\n", true},
        {"CR LF, no final newline", "-1\r\n-7", "-1\n-1\nPOSNEG=-1\n-7\n-7\nPOSNEG=-1\n", true},
        {"lone CR inside a line", "1\r2\r\n", "1\r2\n1\n2\nPOSNEG=1\n", true},
        {"CR at the end of the file", "1\r", "1\r\n1\nPOSNEG=1\n", true},
        // Ctrl-Z ends the file, part way through a line or at a line's start.
        {"Ctrl-Z part way through a line", "1 2\0323 4\r\n5\r\n", "1 2\n1\n2\nPOSNEG=1\n", true},
        {"Ctrl-Z at a line's start", "-1\r\n\0322\r\n", "-1\n-1\nPOSNEG=-1\n", true},
        {"CR before Ctrl-Z", "-1\r\0322\r\n", "-1\r\n-1\nPOSNEG=-1\n", true},
    };
    for (const auto& c : cases) {
        const outcome r = report_of(c.input, small_buffer, c.text_mode);
        EXPECT_EQ(r.out, c.expected) << c.name;
        EXPECT_EQ(r.err, "") << c.name;
        EXPECT_EQ(r.status, 0) << c.name;
    }
}

// The file in each of the forms the program reads: its bytes as they are,
// UTF-8 with a byte-order mark, and UTF-16 with one, little- and big-endian.
const struct {
    const char* name;
    std::string (*file)(const std::string& text);
} forms[] = {
    {"bytes", [](const std::string& text) { return text; }},
    {"UTF-8 with its mark", [](const std::string& text) { return "\xEF\xBB\xBF" + text; }},
    {"UTF-16 LE", [](const std::string& text) { return utf16_file(text, false); }},
    {"UTF-16 BE", [](const std::string& text) { return utf16_file(text, true); }},
};

// Texts in every form, text mode or not, read in pieces of a byte up to
// whole: each reports as its UTF-8 text does. Pieces of one to three bytes
// split the mark, and units and surrogate pairs, across reads.
TEST(Report, TextInEveryForm)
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
        for (const auto& form : forms) {
            for (const bool text_mode : {false, true}) {
                for (const std::size_t read_size : {1U, 2U, 3U, 7U, 64U}) {
                    settings how;
                    how.text_mode = text_mode;
                    how.read_size = read_size;
                    const outcome r = run_program(input_file(form.file(text)), how);
                    const std::string name = std::string(form.name) + (text_mode ? ", text mode" : "") +
                                             ", reads of " + std::to_string(read_size) + ": " + text;
                    EXPECT_EQ(r.out, expected_report(text_mode ? as_text_mode(text) : text)) << name;
                    EXPECT_EQ(r.status, 0) << name;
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
// U+0000. Read a byte at a time, and whole.
TEST(Report, BrokenUtf16)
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
        for (const std::size_t read_size : {std::size_t{1}, SIZE_MAX}) {
            settings how;
            how.text_mode = false;
            how.read_size = read_size;
            const outcome r = run_program(input_file(file), how);
            EXPECT_EQ(r.out, expected_report(text_of_file(file, false)))
                << ::testing::PrintToString(file) << ", reads of " << read_size;
            EXPECT_EQ(r.status, 0) << ::testing::PrintToString(file);
        }
    }
}

// Every character, U+0000 to U+10FFFF but the surrogates, in UTF-16 either
// endian, read whole and seven bytes at a time: each comes out as its UTF-8.
TEST(Report, EveryCharacterInUtf16)
{
    std::string text;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c < 0xD800 || c >= 0xE000) {
            append_utf8(text, c);
        }
    }
    const std::string expected = expected_report(text);
    for (const bool big_endian : {false, true}) {
        const std::string path = input_file(utf16_file(text, big_endian));
        for (const std::size_t read_size : {std::size_t{7}, SIZE_MAX}) {
            settings how;
            how.text_mode = false;
            how.read_size = read_size;
            const outcome r = run_program(path, how);
            EXPECT_TRUE(r.out == expected) << (big_endian ? "big" : "little") << "-endian, reads of "
                                           << read_size << ": output of " << r.out.size() << " bytes";
        }
    }
}

TEST(Report, ManyLinesAsTheRuleStates)
{
    const std::string text = generated_input(5000, 1);
    const outcome r = report_of(text, first_capacity);
    EXPECT_TRUE(r.out == expected_report(text)) << "output of " << r.out.size() << " bytes";
    EXPECT_EQ(r.status, 0);
}

// A line of exactly size bytes that ends in an integer.
std::string line_of(std::size_t size)
{
    std::string line(size, ' ');
    line.front() = '-';
    line[1] = '3';
    line.back() = '7';
    return line;
}

// Lines whose text and newline fill the line buffer exactly, one byte short
// of that and one past it, at its first sizes, with and without a newline
// at the end of the file: where a byte too many would be read or written, or
// a line cut in two.
TEST(Report, LinesAroundTheBufferEdges)
{
    for (std::size_t capacity = small_buffer; capacity <= 4 * small_buffer; capacity *= 2) {
        const std::size_t exact = longest_line(capacity) - 1; // and its newline
        for (std::size_t size = exact - 1; size <= exact + 1; ++size) {
            for (const char* ending : {"\n", ""}) {
                const std::string text = line_of(size) + "\n1 2\n" + line_of(size) + ending;
                const outcome r = report_of(text);
                const std::string name = "lines of " + std::to_string(size) + " bytes, " +
                                         (*ending != '\0' ? "" : "no ") + "final newline";
                EXPECT_EQ(r.out, expected_report(text)) << name;
                EXPECT_EQ(r.err, "") << name;
                EXPECT_EQ(r.status, 0) << name;
            }
        }
    }
}

// Every first size works, down to none at all: the buffer starts at no less
// than its smallest size. Under AddressSanitizer, a byte read or written
// outside the buffer fails here.
TEST(Report, AnyFirstSize)
{
    std::string text;
    for (std::size_t size = 3; size <= 3 * posneg::slack; ++size) {
        text += line_of(size) + '\n';
    }
    text += "-1 -2";
    for (std::size_t first_size = 0; first_size <= 2 * posneg::smallest_capacity; ++first_size) {
        const outcome r = report_of(text, first_size);
        EXPECT_EQ(r.out, expected_report(text)) << "first size " << first_size;
        EXPECT_EQ(r.status, 0) << "first size " << first_size;
    }
}

// Lines whose integers just fit the array kept on the stack, and one past:
// each class, decided by the last integer of the line.
TEST(Report, ArraysOnTheStackAndTheHeap)
{
    for (const std::size_t count : {on_stack_limit - 1, on_stack_limit, on_stack_limit + 1}) {
        for (const char* last : {"9", "-9", "0"}) {
            std::string positives;
            std::string negatives;
            for (std::size_t k = 1; k < count; ++k) {
                positives += std::to_string(k) + ' ';
                negatives += '-' + std::to_string(k) + ' ';
            }
            std::string text = positives;
            text.append(last).append(1, '\n').append(negatives).append(last).append(1, '\n');
            const outcome r = report_of(text);
            EXPECT_EQ(r.out, expected_report(text)) << count << " integers, the last " << last;
            EXPECT_EQ(r.status, 0) << count << " integers, the last " << last;
        }
    }
}

TEST(Report, OneLongLine)
{
    std::string line;
    for (int k = 1; k <= 200000; ++k) {
        line += std::to_string(-k) + ' ';
    }
    const outcome r = report_of(line + '\n');
    EXPECT_TRUE(r.out == expected_report(line)) << "output of " << r.out.size() << " bytes";
    EXPECT_EQ(r.status, 0);
}

#ifdef _WIN32
// A file as the C runtime's own text mode reads it, through a stream opened
// without std::ios::binary.
std::string read_in_text_mode(const std::string& path)
{
    std::ifstream f(std::filesystem::path(std::u8string(path.begin(), path.end())));
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
#endif

// Text mode where a read ends: a CR LF whose CR is the last byte of a read,
// one byte before that and one after, for the buffer's first size and its
// first doubling; a lone CR there; Ctrl-Z there, part way through a line and
// at a line's start.
TEST(Report, TextModeAtTheBufferEdges)
{
    std::vector<std::pair<std::string, std::string>> cases;
    for (std::size_t capacity = small_buffer; capacity <= 2 * small_buffer; capacity *= 2) {
        // The line's last byte is the read's last but one: its CR is the last.
        const std::size_t exact = longest_line(capacity) - 1;
        for (std::size_t size = exact - 1; size <= exact + 1; ++size) {
            const std::string line = line_of(size);
            for (const auto& [name, after] :
                 {std::pair{"CR LF", "\r\n1 2\r\n" + line + "\r\n"}, std::pair{"lone CR", "\r-4\r\n1 2\r\n"s},
                  std::pair{"Ctrl-Z", "\0325\r\n"s}, std::pair{"Ctrl-Z after CR LF", "\r\n\0325\r\n"s}}) {
                cases.emplace_back(name + (" at " + std::to_string(size) + " bytes"), line + after);
            }
        }
    }
    for (const auto& [name, text] : cases) {
        const std::string path = input_file(text);
        settings how;
        how.text_mode = true;
        const outcome r = run_program(path, how);
        EXPECT_EQ(r.out, expected_report(as_text_mode(text))) << name;
        EXPECT_EQ(r.err, "") << name;
        EXPECT_EQ(r.status, 0) << name;
#ifdef _WIN32
        EXPECT_EQ(as_text_mode(text), read_in_text_mode(path)) << "the C runtime's text mode, " << name;
#endif
    }
}

} // namespace
