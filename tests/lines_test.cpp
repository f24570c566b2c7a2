// Tests of the lines layer: the lines that next_line gives, around the
// buffer's edges and as it grows, against the reference's lines of the
// file's text. Each line is followed by its
// newline in the buffer.
#include "lines.hpp"
#include "reference.hpp"
#include "test_platform.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using posneg::first_capacity;
using posneg::longest_line;
using namespace test_platform;

// How a file is read: in text mode or not, in pieces of at most read_size
// bytes, every other read interrupted or none.
struct reading {
    bool text_mode = false;
    std::size_t read_size = SIZE_MAX;
    bool interrupted = false;
};

std::string described(const reading& r)
{
    return std::string(r.text_mode ? "text mode, " : "") + "reads of " +
           (r.read_size == SIZE_MAX ? "any size" : std::to_string(r.read_size)) +
           (r.interrupted ? ", every other read interrupted" : "");
}

// The lines of the file, and the size of each block the buffer asked for.
struct lines_and_memory {
    std::vector<std::string> lines;
    std::vector<std::size_t> allocations;
};

lines_and_memory read_lines(const std::string& file, const reading& how = {})
{
    settings s;
    s.text_mode = how.text_mode;
    s.read_size = how.read_size;
    if (how.interrupted) {
        s.faults = {{call::read, 1, EINTR, repeat::every_other}};
    }
    input_platform platform(file, s);
    posneg::platform& os = platform.os();
    const auto in = std::make_unique<posneg::line_buffer>(os);
    EXPECT_TRUE(posneg::start_lines(os, *in));
    lines_and_memory got;
    char* line = nullptr;
    std::size_t size = 0;
    while (posneg::next_line(os, input_descriptor, *in, line, size)) {
        EXPECT_EQ(line[size], '\n') << "after line " << got.lines.size() + 1;
        got.lines.emplace_back(line, size);
    }
    EXPECT_FALSE(posneg::why_lines_ended(*in)) << "no read or allocation fails here";
    for (const allocation& a : platform.seen().allocations) {
        got.allocations.push_back(a.size);
    }
    return got;
}

std::vector<std::string> lines_read(const std::string& file, const reading& how = {})
{
    return read_lines(file, how).lines;
}

// Lines whose text and newline fill the buffer exactly, up to a read's
// least room short of that, and one byte past it, at its first capacity and
// its first doubling, with
// and without a line end at the end of the file: where a byte too many
// would be read, a line cut in two, or a read given too little room for a
// CR held back and a character. Each in every form; in text mode with its
// lines in CR LF, else in LF; read whole, a byte at a time, and with reads
// interrupted.
TEST(Lines, AroundTheBufferEdges)
{
    for (std::size_t capacity = first_capacity; capacity <= 2 * first_capacity; capacity *= 2) {
        const std::size_t exact = longest_line(capacity) - 1; // and its newline
        for (std::size_t size = exact - posneg::least_room - 1; size <= exact + 1; ++size) {
            for (const bool text_mode : {false, true}) {
                const std::string newline = text_mode ? "\r\n" : "\n";
                for (const std::string& last : {newline, std::string()}) {
                    std::string text = line_of(size);
                    text.append(newline).append("1 2").append(newline).append(line_of(size)).append(last);
                    const std::vector<std::string> lines = lines_of(text_mode ? as_text_mode(text) : text);
                    for (const auto& form : file_forms) {
                        for (const auto& [read_size, interrupted] :
                             {std::pair{SIZE_MAX, false}, std::pair{std::size_t{1}, false},
                              std::pair{std::size_t{7}, true}}) {
                            const reading how{text_mode, read_size, interrupted};
                            EXPECT_EQ(lines_read(form.file(text), how), lines)
                                << "lines of " << size << " bytes, " << (last.empty() ? "no " : "")
                                << "final newline, " << form.name << ", " << described(how);
                        }
                    }
                }
            }
        }
    }
}

// Text mode where a read ends: a CR LF whose CR is the last byte of a read,
// one byte before that and one after, for the buffer's first capacity and its
// first doubling; a lone CR there; Ctrl-Z there, part way through a line and
// at a line's start.
TEST(Lines, TextModeAtTheBufferEdges)
{
    for (std::size_t capacity = first_capacity; capacity <= 2 * first_capacity; capacity *= 2) {
        // The line's last byte is the read's last but one: its CR is the last.
        const std::size_t exact = longest_line(capacity) - 1;
        for (std::size_t size = exact - 1; size <= exact + 1; ++size) {
            const std::string line = line_of(size);
            for (const auto& [name, after] :
                 {std::pair{"CR LF", "\r\n1 2\r\n" + line + "\r\n"}, std::pair{"lone CR", "\r-4\r\n1 2\r\n"s},
                  std::pair{"Ctrl-Z", "\0325\r\n"s}, std::pair{"Ctrl-Z after CR LF", "\r\n\0325\r\n"s}}) {
                const std::string text = line + after;
                for (const auto& form : file_forms) {
                    EXPECT_EQ(lines_read(form.file(text), {.text_mode = true}), lines_of(as_text_mode(text)))
                        << name << " at " << size << " bytes, " << form.name;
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

// The buffer holds the lines not yet given, never those given before: its
// memory follows the longest line, not the file. Many short lines, and
// among them one long one, in a file larger than four times what the
// longest line needs (its newline, a read's least room and the slack): no
// block is larger than that, or than the first capacity. The long line is
// just shorter or longer than the first buffer holds, or many times
// longer. A UTF-16 file has one more block, its decoder's array of a
// fixed size.
TEST(Lines, MemoryFollowsTheLongestLine)
{
    const std::string short_lines = generated_input(2000, 1);
    const std::size_t fits = first_capacity - posneg::slack - posneg::least_room;
    for (const std::size_t longest :
         {std::size_t{0}, fits - 1, fits, fits + 1, 3 * first_capacity, 40 * first_capacity}) {
        const std::string long_line = line_of(std::max<std::size_t>(longest, 3));
        std::size_t line_needs = 0;
        for (const std::string& line : lines_of(short_lines + long_line)) {
            line_needs = std::max(line_needs, line.size() + 1 + posneg::least_room + posneg::slack);
        }
        const std::size_t bound = std::max(first_capacity, 4 * line_needs);
        std::string around;
        while (2 * around.size() <= bound) {
            around += short_lines;
        }
        std::string text = around;
        text.append(long_line).append(1, '\n').append(around);
        for (const auto& form : file_forms) {
            const reading how{.read_size = 7};
            const lines_and_memory got = read_lines(form.file(text), how);
            ASSERT_TRUE(got.lines == lines_of(text)) << form.name << ", longest line " << longest;
            std::vector<std::size_t> blocks = got.allocations;
            if (form.file("").size() == 2) {
                const auto array = std::find(blocks.begin(), blocks.end(), posneg::utf16_capacity);
                ASSERT_NE(array, blocks.end()) << form.name << ": no decoder's array";
                blocks.erase(array);
            }
            const std::size_t most = *std::max_element(blocks.begin(), blocks.end());
            EXPECT_LE(most, bound) << form.name << ": a block of " << most << " bytes for " << text.size()
                                   << " bytes of text whose longest line needs " << line_needs;
        }
    }
}

} // namespace
