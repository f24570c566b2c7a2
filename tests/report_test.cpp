// Tests of the report: each line's echo, integers and class, the whole
// program run in-process on files of text, its input buffer started small
// so that short lines reach its edges.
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
    const outcome r = report_of(text, first_capacity);
    EXPECT_TRUE(r.out == expected_report(text)) << "output of " << r.out.size() << " bytes";
    EXPECT_EQ(r.status, 0);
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
