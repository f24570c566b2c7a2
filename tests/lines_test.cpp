// Tests of the lines layer: the lines that next_line gives, from a buffer
// started small so that lines reach its edges and grow it, against the
// reference's lines of the text. Each line is followed by its newline in
// the buffer.
#include "lines.hpp"
#include "reference.hpp"
#include "string_input.hpp"
#include "test_platform.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using posneg::line_outcome;
using posneg::longest_line;
using test_platform::small_buffer;

// The lines of the file, read in pieces of at most read_size bytes, every
// interrupt_every-th read interrupted.
std::vector<std::string> lines_read(const std::string& file, std::size_t read_size = SIZE_MAX,
                                    int interrupt_every = 0)
{
    string_input os(file, false, read_size, interrupt_every);
    const auto in = std::make_unique<posneg::line_buffer>(os);
    EXPECT_TRUE(posneg::start_lines(os, *in, small_buffer));
    std::vector<std::string> lines;
    for (;;) {
        char* line = nullptr;
        std::size_t size = 0;
        switch (posneg::next_line(os, 0, *in, line, size)) {
        case line_outcome::line:
            EXPECT_EQ(line[size], '\n') << "after line " << lines.size() + 1;
            lines.emplace_back(line, size);
            break;
        case line_outcome::end:
            return lines;
        case line_outcome::read_error:
        case line_outcome::no_memory:
            ADD_FAILURE() << "no read or allocation fails here";
            return lines;
        }
    }
}

// Lines whose text and newline fill the buffer exactly, one byte short of
// that and one past it, at its first sizes, with and without a newline at
// the end of the file: where a byte too many would be read, or a line cut
// in two. Read whole, a byte at a time, and with reads interrupted.
TEST(Lines, AroundTheBufferEdges)
{
    for (std::size_t capacity = small_buffer; capacity <= 4 * small_buffer; capacity *= 2) {
        const std::size_t exact = longest_line(capacity) - 1; // and its newline
        for (std::size_t size = exact - 1; size <= exact + 1; ++size) {
            for (const char* ending : {"\n", ""}) {
                const std::string text = line_of(size) + "\n1 2\n" + line_of(size) + ending;
                for (const auto& [read_size, interrupt_every] :
                     {std::pair{SIZE_MAX, 0}, std::pair{std::size_t{1}, 0}, std::pair{std::size_t{7}, 2}}) {
                    EXPECT_EQ(lines_read(text, read_size, interrupt_every), lines_of(text))
                        << "lines of " << size << " bytes, " << (*ending != '\0' ? "" : "no ")
                        << "final newline, reads of " << read_size << ", every " << interrupt_every
                        << "th interrupted";
                }
            }
        }
    }
}

// An empty file, empty lines, and a last line without its newline.
TEST(Lines, Table)
{
    for (const std::string text : {"", "\n", "1\n\n-1\n", "1\n-4 -9 -1", " "}) {
        EXPECT_EQ(lines_read(text), lines_of(text)) << ::testing::PrintToString(text);
    }
}

// One line that grows the buffer many times.
TEST(Lines, OneLongLine)
{
    std::string line;
    for (int k = 1; k <= 200000; ++k) {
        line += std::to_string(-k) + ' ';
    }
    EXPECT_TRUE(lines_read(line + '\n') == std::vector<std::string>{line})
        << "a line of " << line.size() << " bytes";
}

} // namespace
