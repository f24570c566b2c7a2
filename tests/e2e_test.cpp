// End-to-end tests: the built program run against fixture files at the path
// it reads, its output, error output and exit status checked whole.
#include "e2e_paths.hpp"
#include "e2e_support.hpp"
#include "sizes.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace e2e;
using namespace std::string_literals;

namespace {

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
        {"single integer", "7\n", "7\n7\nPOSNEG=1\n"},
        {"zero first", "0 -1\n", "0 -1\n0\n-1\nPOSNEG=0\n"},
        {"spaces kept in the echo", "  12   -3\n", "  12   -3\n12\n-3\nPOSNEG=0\n"},
        {"trailing space", "1 2 3 \n", "1 2 3 \n1\n2\n3\nPOSNEG=1\n"},
        {"plus sign", "+5 6\n", "+5 6\n5\n6\nPOSNEG=1\n"},
        {"leading zeros", "007 -2\n", "007 -2\n7\n-2\nPOSNEG=0\n"},
        {"junk ends the scan", "4 x 5\n", "4 x 5\n4\nPOSNEG=1\n"},
        {"out of range ends the scan", "5 2147483648 -1\n", "5 2147483648 -1\n5\nPOSNEG=1\n"},
        {"range ends", "-2147483648 -1\n2147483647\n",
         "-2147483648 -1\n-2147483648\n-1\nPOSNEG=-1\n2147483647\n2147483647\nPOSNEG=1\n"},
        {"tabs", "\t-1\t-2\t\n", "\t-1\t-2\t\n-1\n-2\nPOSNEG=-1\n"},
        {"digits then a sign", "1-2\n", "1-2\n1\n-2\nPOSNEG=0\n"},
        {"lone signs", "+-5 3\n", "+-5 3\nPOSNEG=0\n"},
        {"empty line", "\n", "\nPOSNEG=0\n"},
        {"blank line", " \t \n", " \t \nPOSNEG=0\n"},
        {"first token not an integer", "x 1 2\n", "x 1 2\nPOSNEG=0\n"},
        {"lines between", "1\n\n-1\n", "1\n1\nPOSNEG=1\n\nPOSNEG=0\n-1\n-1\nPOSNEG=-1\n"},
        {"bytes echoed as they are", "5\0 6\xff\x80\n"s, "5\0 6\xff\x80\n5\nPOSNEG=1\n"s},
        // Every whitespace byte separates integers, not only at a line's end.
        {"space between", "1 2\n", "1 2\n1\n2\nPOSNEG=1\n"},
        {"tab between", "1\t2\n", "1\t2\n1\n2\nPOSNEG=1\n"},
        {"vertical tab between", "1\v2\n", "1\v2\n1\n2\nPOSNEG=1\n"},
        {"form feed between", "1\f2\n", "1\f2\n1\n2\nPOSNEG=1\n"},
        {"carriage return between", "-1\r-2\n", "-1\r-2\n-1\n-2\nPOSNEG=-1\n"},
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
        write_input(c.input);
        const outcome r = run();
        EXPECT_EQ(r.out, as_output(c.expected)) << c.name;
        EXPECT_EQ(r.err, "") << c.name;
        EXPECT_EQ(r.status, 0) << c.name;
    }
}

TEST(Report, ManyLinesAsTheRuleStates)
{
    const std::string text = generated_input(5000, 1);
    write_input(text);
    const outcome r = run();
    EXPECT_EQ(r.out, as_output(expected_report(text)));
    EXPECT_EQ(r.status, 0);
}

TEST(Report, OneLongLine)
{
    std::string line;
    for (int k = 1; k <= 200000; ++k) {
        line += std::to_string(-k) + ' ';
    }
    write_input(line + '\n');
    const outcome r = run();
    EXPECT_EQ(r.out, as_output(expected_report(line)));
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
    for (std::size_t capacity = first_capacity; capacity <= 4 * first_capacity; capacity *= 2) {
        const std::size_t exact = longest_line(capacity) - 1; // and its newline
        for (std::size_t size = exact - 1; size <= exact + 1; ++size) {
            for (const char* ending : {"\n", ""}) {
                const std::string text = line_of(size) + "\n1 2\n" + line_of(size) + ending;
                write_input(text);
                const outcome r = run();
                const std::string name = "lines of " + std::to_string(size) + " bytes, " +
                                         (*ending != '\0' ? "" : "no ") + "final newline";
                EXPECT_TRUE(r.out == as_output(expected_report(text)))
                    << name << ": output of " << r.out.size() << " bytes";
                EXPECT_EQ(r.err, "") << name;
                EXPECT_EQ(r.status, 0) << name;
            }
        }
    }
}

// A file past 2 GiB, most of it a hole, opens and is read: its first lines
// are reported. The reader takes just those and goes.
TEST(Report, FileOver2GiB)
{
    const std::string head = "3 5 8\n-2 4\n";
    write_input(head + std::string(1 << 20, '\0') + '\n');
    fs::resize_file(input, (std::uintmax_t{1} << 31) + (std::uintmax_t{1} << 20));
    const std::string expected = as_output(expected_report(head));
    std::string got(expected.size(), '\0');
#ifdef _WIN32
    FILE* const report = _popen(command_line("{} 2> {err}").c_str(), "rb");
#else
    FILE* const report = popen(bounded(command_line("{} 2> {err}")).c_str(), "r");
#endif
    ASSERT_NE(report, nullptr);
    got.resize(std::fread(got.data(), 1, got.size(), report));
#ifdef _WIN32
    (void)_pclose(report);
#else
    (void)pclose(report);
#endif
    EXPECT_EQ(got, expected);
    fs::remove(input);
}

TEST(Report, ArgumentsAreIgnored)
{
    write_input("1 2\n");
    const outcome r = run("{} other.txt -x > {out} 2> {err}");
    EXPECT_EQ(r.out, as_output("1 2\n1\n2\nPOSNEG=1\n"));
    EXPECT_EQ(r.status, 0);
}

TEST(Report, CannotOpen)
{
    const struct {
        const char* name;
        void (*make)();
    } cases[] = {
        {"missing file", [] { fs::remove_all(input); }},
        {"missing folder", [] { fs::remove_all(work); }},
        {"directory",
         [] {
             fs::remove_all(input);
             fs::create_directories(input);
         }},
    };
    for (const auto& c : cases) {
        c.make();
        fs::create_directories(work);
        const outcome r = run();
        EXPECT_EQ(r.out, as_output(cannot_open)) << c.name;
        EXPECT_EQ(r.err, "") << c.name;
        EXPECT_EQ(r.status, 1) << c.name;
    }
    fs::remove_all(input);
}

#ifdef _WIN32

// The report of the input as the C runtime's text mode reads it, through a
// stream opened without std::ios::binary: CR LF comes in as LF, a lone CR
// stays, Ctrl-Z ends the file.
std::string report_of_input_as_text()
{
    std::ifstream f(input);
    return expected_report({std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()});
}

// Text mode where a read ends: a CR LF whose CR is the last byte of a read,
// one byte before that and one after, for the buffer's first size and its
// first doubling; a lone CR there; Ctrl-Z there, part way through a line and
// at a line's start.
TEST(Windows, TextModeAtTheBufferEdges)
{
    std::vector<std::pair<std::string, std::string>> cases;
    for (std::size_t capacity = first_capacity; capacity <= 2 * first_capacity; capacity *= 2) {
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
        write_input(text);
        const std::string expected = report_of_input_as_text();
        const outcome r = run();
        EXPECT_TRUE(r.out == as_output(expected))
            << name << ": output of " << r.out.size() << " bytes, expected " << as_output(expected).size();
        EXPECT_EQ(r.err, "") << name;
        EXPECT_EQ(r.status, 0) << name;
    }
    fs::remove(input);
}

// A reader that closes the pipe before the report is written: the program
// says so on standard error and fails.
TEST(Windows, ReaderGone)
{
    write_input(generated_input(20000, 2));
    fs::remove(err_file);
    FILE* const report = _popen(command_line("{} 2> {err}").c_str(), "rb");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(_pclose(report), 1);
    EXPECT_EQ(slurp(err_file), as_output(cannot_write));
}

#else

class Unix : public ::testing::Test {
protected:
    // A run that ignored SIGPIPE would pass that on to the program.
    void SetUp() override { ASSERT_NE(std::signal(SIGPIPE, SIG_DFL), SIG_ERR); }
};

TEST_F(Unix, OutputThatCannotBeWritten)
{
    write_input(generated_input(20000, 2));
    const struct {
        const char* name;
        const char* line;
    } cases[] = {
        {"full disk", "{} > /dev/full 2> {err}; echo $? > {out}"},
        {"closed output", "{} >&- 2> {err}; echo $? > {out}"},
        {"reader gone, SIGPIPE ignored",
         "(trap '' PIPE; {} 2> {err}; echo $? > {out}) | head -c 1 > /dev/null"},
    };
    for (const auto& c : cases) {
        const outcome r = run(c.line);
        EXPECT_EQ(r.err, cannot_write) << c.name;
        EXPECT_EQ(r.out, "1\n") << c.name << ": exit status";
    }
}

// With standard input closed, the input may open as descriptor 0: still a
// file to report, or a directory to refuse.
TEST_F(Unix, StandardInputClosed)
{
    write_input("3 5 8\n-2 4\n");
    const outcome file = run("{} <&- > {out} 2> {err}");
    EXPECT_EQ(file.out, expected_report("3 5 8\n-2 4\n"));
    EXPECT_EQ(file.status, 0);

    fs::remove_all(input);
    fs::create_directories(input);
    const outcome directory = run("{} <&- > {out} 2> {err}");
    EXPECT_EQ(directory.out, cannot_open);
    EXPECT_EQ(directory.err, "");
    EXPECT_EQ(directory.status, 1);
    fs::remove_all(input);
}

TEST_F(Unix, ReaderGoneEndsQuietly)
{
    write_input(generated_input(20000, 3));
    const outcome r = run("({} 2> {err}; echo $? > {out}) | head -n 1 > /dev/null");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "141\n") << "killed by SIGPIPE";
}

// Every output line leaves in a write of its own, and nothing else does.
TEST_F(Unix, OneWritePerOutputLine)
{
    const std::string text = "3 5 8\n\n-2 4\n" + generated_input(50, 4);
    write_input(text);
    const std::string trace = (work / "trace").string();
    run(under_strace("-o " + in_quotes(trace) + " -e trace=write"));
    std::vector<std::string> written;
    for (const syscall_record& call : output_writes(read_trace(trace))) {
        written.push_back(std::to_string(call.result));
    }
    std::vector<std::string> expected;
    for (const std::string& line : lines_of(expected_report(text))) {
        expected.push_back(std::to_string(line.size() + 1));
    }
    EXPECT_EQ(written, expected) << "the sizes of the writes, one for each output line";
}

// Reads what the program writes until there is as much as expected, or
// nothing more comes for a while.
std::string read_report(int fd, std::size_t size)
{
    std::string got;
    pollfd p{fd, POLLIN, 0};
    while (got.size() < size && poll(&p, 1, 10000) == 1) {
        char chunk[4096];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0) {
            break;
        }
        got.append(chunk, static_cast<std::size_t>(n));
    }
    return got;
}

// With a FIFO for input, each line is reported whole before the next is
// written: the report is live.
TEST_F(Unix, LiveReportThroughFifo)
{
    fs::remove_all(input);
    fs::create_directories(work);
    ASSERT_EQ(mkfifo(input, 0600), 0);
    FILE* const program_out = popen(bounded(in_quotes(program)).c_str(), "r");
    ASSERT_NE(program_out, nullptr);

    int fifo = -1;
    for (int tries = 0; fifo < 0 && tries < 1000; ++tries) {
        fifo = open(input, O_WRONLY | O_NONBLOCK);
        if (fifo < 0) {
            usleep(10000);
        }
    }
    ASSERT_GE(fifo, 0) << "the program never opened its input";
    fcntl(fifo, F_SETFL, 0);

    // Each piece is one write; a line is reported once its newline comes,
    // however its text was split.
    std::string sent;
    std::size_t reported = 0;
    for (const std::string piece : {"3 5 8\n", "\n", "-2 -4\n", "7 ", "-", "1\n1", "2 3", "\n+4\n"}) {
        ASSERT_EQ(write(fifo, piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
        sent += piece;
        const std::string whole_lines = expected_report(sent.substr(0, sent.rfind('\n') + 1));
        EXPECT_EQ(read_report(fileno(program_out), whole_lines.size() - reported),
                  whole_lines.substr(reported))
            << "after \"" << piece << '"';
        reported = whole_lines.size();
    }
    close(fifo);
    const int raw = pclose(program_out);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    fs::remove(input);
}

#endif

} // namespace
