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

outcome report_of(const std::string& text, std::size_t first_size = small_buffer)
{
    settings how;
    how.first_size = first_size;
    return run_program(input_file(text), how);
}

TEST(Report, Table)
{
    const struct {
        const char* name;
        std::string input;
        std::string expected;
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
#ifdef _WIN32
        // Text mode reads CR LF as LF; a lone CR stays, whitespace to the scan.
        {"CR LF lines", "3 5 8\r\n-2 4\r\n", "3 5 8\n3\n5\n8\nPOSNEG=1\n-2 4\n-2\n4\nPOSNEG=0\n"},
        {"CR LF, no final newline", "-1\r\n-7", "-1\n-1\nPOSNEG=-1\n-7\n-7\nPOSNEG=-1\n"},
        {"lone CR inside a line", "1\r2\r\n", "1\r2\n1\n2\nPOSNEG=1\n"},
        // Ctrl-Z ends the file, part way through a line or at a line's start.
        {"Ctrl-Z part way through a line", "1 2\0323 4\r\n5\r\n", "1 2\n1\n2\nPOSNEG=1\n"},
        {"Ctrl-Z at a line's start", "-1\r\n\0322\r\n", "-1\n-1\nPOSNEG=-1\n"},
#else
        {"carriage return kept and skipped", "1 2\r\n", "1 2\r\n1\n2\nPOSNEG=1\n"},
#endif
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
// The report of a file as the C runtime's text mode reads it, through a
// stream opened without std::ios::binary: CR LF comes in as LF, a lone CR
// stays, Ctrl-Z ends the file.
std::string report_as_text(const std::string& path)
{
    std::ifstream f(std::filesystem::path(std::u8string(path.begin(), path.end())));
    return expected_report({std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()});
}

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
            const std::string at = " at " + std::to_string(size) + " bytes";
            cases.push_back({"CR LF" + at, line + "\r\n1 2\r\n" + line + "\r\n"});
            cases.push_back({"lone CR" + at, line + "\r-4\r\n1 2\r\n"});
            cases.push_back({"Ctrl-Z" + at, line + "\0325\r\n"});
            cases.push_back({"Ctrl-Z after CR LF" + at, line + "\r\n\0325\r\n"});
        }
    }
    for (const auto& [name, text] : cases) {
        const std::string path = input_file(text);
        const outcome r = run_program(path);
        EXPECT_EQ(r.out, report_as_text(path)) << name;
        EXPECT_EQ(r.err, "") << name;
        EXPECT_EQ(r.status, 0) << name;
    }
}
#endif

} // namespace
