// Tests of report, the line loop, on text held in memory: lines whose ends
// fall on and around the edges of the line buffer as it grows.
#include "reference.hpp"
#include "report.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

// Runs report over text; written is what it wrote, status what it returned.
void report_of(const std::string& text, std::string& written, int& status)
{
    std::FILE* const out = std::tmpfile();
    ASSERT_NE(out, nullptr) << "no temporary file for the report";
    std::istringstream in(text);
    status = report(in, fileno(out));
    std::rewind(out);
    written.clear();
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, out)) > 0;) {
        written.append(chunk, n);
    }
    (void)std::fclose(out);
}

// A line of exactly size bytes that ends in an integer.
std::string line_of(std::size_t size)
{
    std::string line(size, ' ');
    line.back() = '7';
    if (size > 2) {
        line[0] = '-';
        line[1] = '3';
    }
    return line;
}

TEST(Report, LinesAroundTheBufferEdges)
{
    // The buffer starts at 4096 bytes and doubles; a line needs two bytes
    // more than its text.
    for (const std::size_t edge : {std::size_t{4096}, std::size_t{8192}, std::size_t{16384}}) {
        for (std::size_t size = edge - 4; size <= edge + 1; ++size) {
            for (const char* ending : {"\n", ""}) {
                const std::string text = line_of(size) + ending + "1 2\n" + line_of(size) + ending;
                std::string written;
                int status = -1;
                ASSERT_NO_FATAL_FAILURE(report_of(text, written, status));
                EXPECT_TRUE(written == expected_report(text))
                    << "lines of " << size << " bytes, ending '" << (*ending != '\0' ? "\\n" : "") << "'";
                EXPECT_EQ(status, 0) << size;
            }
        }
    }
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

} // namespace
