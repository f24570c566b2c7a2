// End-to-end tests: the built program run against fixture files at the path
// it reads, its output, error output and exit status checked whole.
#include "e2e_paths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

const fs::path work = fs::path(input).parent_path();
const std::string out_file = (work / "stdout").string();
const std::string err_file = (work / "stderr").string();

constexpr char cannot_open[] = "Faili ei saa avada.\n";
constexpr char cannot_read[] = "Faili ei saa lugeda.\n";
constexpr char cannot_write[] = "Väljundisse ei saa kirjutada.\n";

struct outcome {
    std::string out;
    std::string err;
    int status;
};

std::string slurp(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void write_input(const std::string& bytes)
{
    fs::remove_all(input);
    fs::create_directories(work);
    std::ofstream f(input, std::ios::binary);
    f << bytes;
}

std::string in_quotes(const std::string& s)
{
    return '"' + s + '"';
}

// The program as the shell names it: under Wine, a path on Windows's Z: drive.
std::string program_path()
{
    std::string path = program;
#ifdef _WIN32
    if (path.front() == '/') {
        path.insert(0, "Z:");
    }
    std::replace(path.begin(), path.end(), '/', '\\');
#endif
    return path;
}

// A shell command line in which {} stands for the program, OUT and ERR for
// the files that catch its standard output and error.
std::string command_line(const std::string& line)
{
    std::string command = line;
    const auto put_in = [&command](const std::string& key, const std::string& value) {
        for (auto at = command.find(key); at != std::string::npos; at = command.find(key)) {
            command.replace(at, key.size(), value);
        }
    };
    put_in("{}", in_quotes(program_path()));
    put_in("OUT", in_quotes(out_file));
    put_in("ERR", in_quotes(err_file));
#ifdef _WIN32
    // cmd /c drops the first and the last quote of a line that starts with one.
    command = in_quotes(command);
#endif
    return command;
}

// Runs a command line (see command_line) and collects what the program wrote.
outcome run(const std::string& line = "{} > OUT 2> ERR")
{
    fs::remove(out_file);
    fs::remove(err_file);
    const int raw = std::system(command_line(line).c_str());
#ifdef _WIN32
    const int status = raw;
#else
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
#endif
    return {slurp(out_file), slurp(err_file), status};
}

// Text as the program writes it: on Windows, text mode ends each line in CR LF.
std::string as_output(const std::string& text)
{
#ifdef _WIN32
    std::string crlf;
    for (const char c : text) {
        crlf += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return crlf;
#else
    return text;
#endif
}

// The report as the rule states it, built with the standard streams.
std::string expected_report(const std::string& text)
{
    std::istringstream file(text);
    std::string report;
    std::string line;
    while (std::getline(file, line)) {
        report += line + '\n';
        std::istringstream ss(line);
        std::vector<int> found;
        int element = 0;
        while (ss >> element) {
            found.push_back(element);
            report += std::to_string(element) + '\n';
        }
        const auto positive = [](int v) { return v > 0; };
        const auto negative = [](int v) { return v < 0; };
        const bool all_positive = !found.empty() && std::all_of(found.begin(), found.end(), positive);
        const bool all_negative = !found.empty() && std::all_of(found.begin(), found.end(), negative);
        report += "POSNEG=" + std::to_string(all_positive ? 1 : all_negative ? -1 : 0) + '\n';
    }
    return report;
}

// A file of many lines of 1 to 12 integers of either sign.
std::string generated_input(int lines, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> count(1, 12);
    std::uniform_int_distribution<int> value(-999999, 999999);
    std::uniform_int_distribution<int> sign(0, 2);
    std::string text;
    for (int k = 0; k < lines; ++k) {
        const int kind = sign(rng);
        for (int n = count(rng); n > 0; --n) {
            int v = value(rng);
            v = kind == 0 ? std::abs(v) + 1 : kind == 1 ? -std::abs(v) - 1 : v;
            text += std::to_string(v) + (n > 1 ? " " : "");
        }
        text += '\n';
    }
    return text;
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
#ifdef _WIN32
        // Text mode reads CR LF as LF; a lone CR stays, whitespace to the scan.
        {"CR LF lines", "3 5 8\r\n-2 4\r\n", "3 5 8\n3\n5\n8\nPOSNEG=1\n-2 4\n-2\n4\nPOSNEG=0\n"},
        {"CR LF, no final newline", "-1\r\n-7", "-1\n-1\nPOSNEG=-1\n-7\n-7\nPOSNEG=-1\n"},
        {"lone CR inside a line", "1\r2\r\n", "1\r2\n1\n2\nPOSNEG=1\n"},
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

TEST(Report, ArgumentsAreIgnored)
{
    write_input("1 2\n");
    const outcome r = run("{} other.txt -x > OUT 2> ERR");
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

// A reader that closes the pipe before the report is written: the program
// says so on standard error and fails.
TEST(Windows, ReaderGone)
{
    write_input(generated_input(20000, 2));
    fs::remove(err_file);
    FILE* const report = _popen(command_line("{} 2> ERR").c_str(), "rb");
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
        {"full disk", "{} > /dev/full 2> ERR; echo $? > OUT"},
        {"closed output", "{} >&- 2> ERR; echo $? > OUT"},
        {"reader gone, SIGPIPE ignored", "(trap '' PIPE; {} 2> ERR; echo $? > OUT) | head -c 1 > /dev/null"},
    };
    for (const auto& c : cases) {
        const outcome r = run(c.line);
        EXPECT_EQ(r.err, cannot_write) << c.name;
        EXPECT_EQ(r.out, "1\n") << c.name << ": exit status";
    }
}

TEST_F(Unix, ReaderGoneEndsQuietly)
{
    write_input(generated_input(20000, 3));
    const outcome r = run("({} 2> ERR; echo $? > OUT) | head -n 1 > /dev/null");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "141\n") << "killed by SIGPIPE";
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream s(text);
    for (std::string line; std::getline(s, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Every output line leaves in a write of its own, and nothing else does.
TEST_F(Unix, OneWritePerOutputLine)
{
    const std::string text = "3 5 8\n\n-2 4\n" + generated_input(50, 4);
    write_input(text);
    const std::string trace = (work / "trace").string();
    run("strace -qq -o " + in_quotes(trace) + " -e trace=write -e signal=none {} > OUT 2> ERR");
    std::vector<std::size_t> sizes;
    const std::regex write_call(R"(^write\(1, .*\) += (\d+)$)");
    for (const std::string& line : lines_of(slurp(trace))) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, write_call)) << line;
        sizes.push_back(std::stoul(m[1]));
    }
    std::vector<std::size_t> expected;
    for (const std::string& line : lines_of(expected_report(text))) {
        expected.push_back(line.size() + 1);
    }
    EXPECT_EQ(sizes, expected);
}

// A read error in the middle of the file: the lines read whole before it are
// reported, the line it cut off is not, and the run fails with a message.
TEST_F(Unix, ReadErrorMidFile)
{
    const std::string text = generated_input(3000, 5);
    write_input(text);
    const std::string trace = (work / "trace").string();
    run("strace -qq -o " + in_quotes(trace) + " -e trace=openat,read -e signal=none {} > OUT 2> ERR");

    // Number the program's reads, the loader's among them, and find the
    // second one on the input file.
    const std::regex open_call("^openat\\(AT_FDCWD, \"" + std::string(input) + "\", .*\\) += (\\d+)$");
    const std::regex read_call(R"(^read\((\d+), .*\) += (\d+)$)");
    std::string input_fd;
    int reads = 0;
    int fail_at = 0;
    std::size_t first_chunk = 0;
    for (const std::string& line : lines_of(slurp(trace))) {
        std::smatch m;
        if (std::regex_match(line, m, open_call)) {
            input_fd = m[1];
        } else if (std::regex_match(line, m, read_call)) {
            ++reads;
            if (!input_fd.empty() && m[1] == input_fd) {
                if (first_chunk == 0) {
                    first_chunk = std::stoul(m[2]);
                } else {
                    fail_at = reads;
                    break;
                }
            }
        }
    }
    ASSERT_GT(fail_at, 0) << "the input is read in one go; make it larger";
    ASSERT_LT(first_chunk, text.size());

    const outcome r =
        run("strace -qq -o /dev/null -e trace=read -e signal=none -e inject=read:error=EIO:when=" +
            std::to_string(fail_at) + " {} > OUT 2> ERR");
    const std::string whole_lines = text.substr(0, text.rfind('\n', first_chunk - 1) + 1);
    EXPECT_EQ(r.out, expected_report(whole_lines) + cannot_read);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 1);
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
    FILE* const program_out = popen(in_quotes(program).c_str(), "r");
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

    for (const std::string line : {"3 5 8", "", "-2 -4"}) {
        const std::string report = expected_report(line + '\n');
        ASSERT_EQ(write(fifo, (line + '\n').data(), line.size() + 1), static_cast<ssize_t>(line.size() + 1));
        EXPECT_EQ(read_report(fileno(program_out), report.size()), report) << line;
    }
    close(fifo);
    const int raw = pclose(program_out);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    fs::remove(input);
}

#endif

} // namespace
