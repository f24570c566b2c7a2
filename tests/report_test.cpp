// Tests of the report layer: each line's echo, integers and class, on
// text in memory.
#include "reference.hpp"
#include "report.hpp"
#include "same_text.hpp"
#include "test_platform.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace std::string_literals;
using namespace test_platform;

namespace {

outcome report_of(const std::string& text)
{
    settings how;
    how.text_mode = false;
    return run_report(text, how);
}

TEST(Report, Table)
{
    const struct {
        const char* name;
        std::string input;
        std::string expected;
    } cases[] = {
        {"two lines", "3 5 8\n-2 4\n", "3 5 8\n3\n5\n8\nPOSNEG=1\n-2 4\n-2\n4\nPOSNEG=0\n"},
        {"spaces kept in the echo", "  12   -3 \n", "  12   -3 \n12\n-3\nPOSNEG=0\n"},
        {"the echo is the whole line", "4 x 5\n", "4 x 5\n4\nPOSNEG=1\n"},
        // A line without integers is echoed, and its class is 0.
        {"empty line", "\n", "\nPOSNEG=0\n"},
        {"blank line", " \t \n", " \t \nPOSNEG=0\n"},
        {"first token not an integer", "x 1 2\n", "x 1 2\nPOSNEG=0\n"},
        {"bytes echoed as they are", "5\0 6\xff\x80\n"s, "5\0 6\xff\x80\n5\nPOSNEG=1\n"s},
        {"carriage return kept and skipped", "1 2\r\n", "1 2\r\n1\n2\nPOSNEG=1\n"},
        {"CR between integers", "1\r2\n", "1\r2\n1\n2\nPOSNEG=1\n"},
    };
    for (const auto& c : cases) {
        const outcome r = report_of(c.input);
        EXPECT_EQ(r.out, c.expected) << c.name;
        EXPECT_EQ(r.err, "") << c.name;
        EXPECT_EQ(r.status, 0) << c.name;
    }
}

TEST(Report, ManyLinesAsTheRuleStates)
{
    const std::string text = generated_input(5000, 1);
    const outcome r = report_of(text);
    EXPECT_TRUE(same_text(r.out, expected_report(text)));
    EXPECT_EQ(r.status, 0);
}

// On a console, a line with a byte past ASCII is shown as text, wherever
// that byte stands; an ASCII line goes as its bytes. The output holds the
// report either way.
TEST(Report, ConsoleShowsLinesPastAscii)
{
    const struct {
        const char* name;
        std::string line;
    } rows[] = {
        {"ASCII", "3 5 8"},
        {"ASCII with a DEL", "-1 x\x7F"},
        {"first", "\xC3\xB5un 1"},
        {"in the middle", "5 \xC3\xB5 7"},
        {"last, UTF-8", "-2 -4 \xC3\xB5"},
        {"last, ANSI", "7 \xF5"},
        {"only", "\xF5"},
    };
    for (const auto& row : rows) {
        settings how;
        how.consoles = output_consoles;
        const std::string text = row.line + '\n';
        const outcome r = run_report(text, how);
        EXPECT_EQ(r.out, expected_report(text)) << row.name;
        const std::vector<shown_text> shown =
            has_letters(row.line) ? std::vector<shown_text>{{1, row.line}} : std::vector<shown_text>{};
        EXPECT_EQ(r.shown, shown) << row.name;
        EXPECT_EQ(r.status, 0) << row.name;
    }
}

// A last line without a newline that ends where the buffer's room for
// lines does, or a little before: its newline, then its NUL, go into the
// buffer's slack. Under AddressSanitizer, a byte read or written outside
// the buffer fails here.
TEST(Report, LastLineAtTheBufferEdge)
{
    const std::size_t room = posneg::longest_line(posneg::first_capacity);
    for (std::size_t size = room - 3; size <= room; ++size) {
        const std::string text = line_of(size);
        const outcome r = report_of(text);
        EXPECT_EQ(r.out, expected_report(text)) << "a last line of " << size << " bytes";
        EXPECT_EQ(r.status, 0) << "a last line of " << size << " bytes";
    }
}

// Each line's integers go into an array of exactly their count, which holds
// them all: each class is decided by the line's last integer. One line has
// more integers than a thread's stack should hold (a megabyte: Windows
// gives its main thread no more).
TEST(Report, ArraysHoldEveryInteger)
{
    constexpr std::size_t too_many_for_a_stack = (std::size_t{1} << 20) / sizeof(int);
    for (const std::size_t count :
         {std::size_t{1}, std::size_t{2}, std::size_t{1000}, too_many_for_a_stack}) {
        for (const char* last : {"9", "-9", "0"}) {
            std::string positives;
            std::string negatives;
            for (std::size_t k = 1; k < count; ++k) {
                positives.append(std::to_string(k)).append(1, ' ');
                negatives.append(1, '-').append(std::to_string(k)).append(1, ' ');
            }
            std::string text = positives;
            text.append(last).append(1, '\n').append(negatives).append(last).append(1, '\n');
            const std::string row = std::to_string(count) + " integers, the last " + last;
            const outcome r = report_of(text);
            EXPECT_TRUE(same_text(r.out, expected_report(text))) << row;
            EXPECT_EQ(r.status, 0) << row;
            // The new blocks asked for once output began: the lines' arrays.
            std::vector<std::size_t> arrays;
            for (const allocation& a : r.allocations) {
                if (a.new_block && a.writes_before > 0) {
                    arrays.push_back(a.size);
                }
            }
            EXPECT_EQ(arrays, std::vector<std::size_t>(2, count * sizeof(int))) << row;
        }
    }
}

} // namespace
