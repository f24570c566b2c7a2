// Tests of report, the line loop, called directly on files of text.
#include "reference.hpp"
#include "report.hpp"
#include "sizes.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Runs report over a file that holds text; written is what it wrote, status
// what it returned.
void report_of(const std::string& text, std::string& written, int& status)
{
    std::FILE* const in = std::tmpfile();
    std::FILE* const out = std::tmpfile();
    ASSERT_TRUE(in != nullptr && out != nullptr) << "no temporary files for the input and the report";
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), in), text.size());
    ASSERT_EQ(std::fflush(in), 0);
    std::rewind(in);
    status = report(fileno(in), fileno(out));
    std::rewind(out);
    written.clear();
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, out)) > 0;) {
        written.append(chunk, n);
    }
    (void)std::fclose(in);
    (void)std::fclose(out);
}

TEST(Report, EmptyAndBlankText)
{
    for (const std::string text : {"", "\n", "\n\n", " ", "\t\n "}) {
        std::string written;
        int status = -1;
        ASSERT_NO_FATAL_FAILURE(report_of(text, written, status));
        EXPECT_EQ(written, expected_report(text)) << '"' << text << '"';
        EXPECT_EQ(status, 0) << '"' << text << '"';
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
            std::string written;
            int status = -1;
            ASSERT_NO_FATAL_FAILURE(report_of(text, written, status));
            EXPECT_EQ(written, expected_report(text)) << count << " integers, the last " << last;
            EXPECT_EQ(status, 0) << count << " integers, the last " << last;
        }
    }
}

} // namespace
