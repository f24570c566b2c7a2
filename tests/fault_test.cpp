// Fault injection: each call the program makes on its platform, and each
// allocation, fails at a chosen point with a chosen error, in-process, and
// the run's outcome is checked whole: the lines reported before the fault
// are whole lines of the correct report, then the right message, and the
// right status; or, where the fault must be absorbed, the whole report and 0.
#include "reference.hpp"
#include "sizes.hpp"
#include "test_platform.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

using namespace test_platform;

namespace {

using message::cannot_open;
using message::cannot_read;
using message::cannot_write;
using message::out_of_memory;

// What opening a directory answers: Windows refuses it as it opens; POSIX
// opens it, and the program refuses it as no file to read.
#ifdef _WIN32
constexpr int directory_error = EACCES;
#else
constexpr int directory_error = EISDIR;
#endif

// The input: a typical line, an empty one, one whose scan a token ends, one
// whose array is on the heap and which grows the buffer, and a last one.
std::string repeated(const std::string& unit, std::size_t times)
{
    std::string text;
    for (std::size_t k = 0; k < times; ++k) {
        text += unit;
    }
    return text;
}
const std::vector<std::string> lines = {"3 5 8", "", "-2 4 x 9", repeated("7 ", on_stack_limit) + "-1",
                                        "-7 -1"};

std::string joined(std::size_t count)
{
    std::string text;
    for (std::size_t k = 0; k < count; ++k) {
        text += lines[k] + '\n';
    }
    return text;
}
const std::string input = joined(lines.size());
const std::string whole = expected_report(input);
const std::size_t whole_lines = lines_of(whole).size();

// Each read takes at most this much, so that the input takes many reads
// and its lines cross them.
constexpr std::size_t read_size = 4;

// The first count lines of the report.
std::string report_lines(std::size_t count)
{
    std::size_t end = 0;
    for (; count > 0; --count) {
        end = whole.find('\n', end) + 1;
    }
    return whole.substr(0, end);
}

// The report of the lines before line k (from 0), and then line k's echo
// and integers: all of it but its class line.
std::string reported_until_class_of(std::size_t k)
{
    return expected_report(joined(k)) + echo_and_integers(lines[k], extracted_ints(lines[k]));
}

struct row {
    std::vector<fault> faults;
    std::string out;
    std::string err;
    int status;
};

// The table, whose points are found in a clean run: how many reads and
// writes it made, and how much each read took.
std::vector<row> fault_table(const outcome& clean)
{
    // The report of the whole lines among the bytes the reads before the
    // n-th took.
    const auto reported_before_read = [&](int n) {
        std::size_t taken = 0;
        for (int k = 0; k < n - 1; ++k) {
            taken += static_cast<std::size_t>(clean.reads.at(static_cast<std::size_t>(k)));
        }
        const std::string read = input.substr(0, taken);
        return expected_report(read.substr(0, read.rfind('\n') + 1));
    };
    const int last_read = clean.calls_of(call::read);
    const int last_write = clean.calls_of(call::write);
    const int allocations = clean.calls_of(call::allocation);
    const auto lines_before_long_one = static_cast<int>(lines_of(expected_report(joined(3))).size());
    const int echo_of_long_line = lines_before_long_one + 1;
    constexpr int first_growth = 2;

    return {
        {{}, whole, "", 0},

        // Opening the input.
        {{{call::open, 1, ENOENT, false}}, cannot_open, "", 1},
        {{{call::open, 1, EACCES, false}}, cannot_open, "", 1},
        {{{call::open, 1, directory_error, false}}, cannot_open, "", 1},
        // The message cannot be written, then neither can the next.
        {{{call::open, 1, ENOENT, false}, {call::write, 1, ENOSPC, false}}, "", cannot_write, 1},
        {{{call::open, 1, ENOENT, false}, {call::write, 1, ENOSPC, true}}, "", "", 1},
        {{{call::open, 1, ENOENT, false}, {call::write, 1, takes_nothing, false}}, "", cannot_write, 1},
        // On consoles, a message is shown as its line; a console that cannot
        // show it is a write that failed.
        {{{call::open, 1, ENOENT, false}, {call::console, 2, EIO, false}}, cannot_open, "", 1},
        {{{call::open, 1, ENOENT, false}, {call::console, 1, EIO, false}}, "", cannot_write, 1},
        {{{call::open, 1, ENOENT, false}, {call::console, 1, EIO, true}}, "", "", 1},

        // Reading it: a failure ends the report after the whole lines read
        // before it; an interruption is tried again.
        {{{call::read, 1, EIO, false}}, cannot_read, "", 1},
        {{{call::read, 2, EIO, false}}, reported_before_read(2) + cannot_read, "", 1},
        {{{call::read, 3, EIO, false}}, reported_before_read(3) + cannot_read, "", 1},
        {{{call::read, last_read / 2, EIO, false}}, reported_before_read(last_read / 2) + cannot_read, "", 1},
        {{{call::read, last_read, EIO, false}}, whole + cannot_read, "", 1},
        {{{call::read, 1, EINTR, false}}, whole, "", 0},
        {{{call::read, last_read / 2, EINTR, false}}, whole, "", 0},
        {{{call::read, last_read, EINTR, false}}, whole, "", 0},
        {{{call::read, last_read + 1, EIO, false}}, whole, "", 0},
        // Closing it: nothing is lost when closing a file only read fails.
        {{{call::close, 1, EIO, false}}, whole, "", 0},

        // Writing the report: a failure says so on standard error, and when
        // that fails too, the status still tells.
        {{{call::write, 1, ENOSPC, false}}, "", cannot_write, 1},
        {{{call::write, 2, EPIPE, false}}, report_lines(1), cannot_write, 1},
        {{{call::write, 7, EIO, false}}, report_lines(6), cannot_write, 1},
        {{{call::write, last_write, ENOSPC, false}}, report_lines(whole_lines - 1), cannot_write, 1},
        {{{call::write, 7, ENOSPC, true}}, report_lines(6), "", 1},
        // A write that takes nothing makes no progress: retrying it could go
        // on for ever.
        {{{call::write, 3, takes_nothing, false}}, report_lines(2), cannot_write, 1},
        {{{call::write, 3, takes_nothing, true}}, report_lines(2), "", 1},
        // Interrupted and short writes are taken up again.
        {{{call::write, 1, EINTR, false}}, whole, "", 0},
        {{{call::write, last_write, EINTR, false}}, whole, "", 0},
        {{{call::write, 1, short_write, false}}, whole, "", 0},
        {{{call::write, echo_of_long_line, short_write, false}}, whole, "", 0},
        {{{call::write, 1, short_write, true}}, whole, "", 0},
        {{{call::write, last_write + 1, ENOSPC, false}}, whole, "", 0},

        // Memory: the buffer, its first growth and its last, for the long
        // line, and that line's array, the last allocation.
        {{{call::allocation, 1, ENOMEM, false}}, out_of_memory, "", 1},
        {{{call::allocation, first_growth, ENOMEM, false}},
         expected_report(joined(3)) + out_of_memory,
         "",
         1},
        {{{call::allocation, allocations - 1, ENOMEM, false}},
         expected_report(joined(3)) + out_of_memory,
         "",
         1},
        {{{call::allocation, allocations, ENOMEM, false}}, reported_until_class_of(3) + out_of_memory, "", 1},
    };
}

const char* name_of(call kind)
{
    switch (kind) {
    case call::open:
        return "open";
    case call::read:
        return "read";
    case call::write:
        return "write";
    case call::close:
        return "close";
    case call::console:
        return "console";
    case call::allocation:
        return "allocation";
    }
    return "?";
}

std::string describe(const std::vector<fault>& faults)
{
    if (faults.empty()) {
        return "no fault";
    }
    std::string text;
    for (const fault& f : faults) {
        text += std::string(text.empty() ? "" : ", then ") + name_of(f.where) + " " + std::to_string(f.n) +
                (f.from_then_on ? " and after" : "") + " fails with " +
                (f.error == short_write     ? std::string("a short write")
                 : f.error == takes_nothing ? std::string("nothing taken")
                                            : "errno " + std::to_string(f.error));
    }
    return text;
}

TEST(Faults, Table)
{
    const std::string path = input_file(input);
    settings clean_run;
    clean_run.read_size = read_size;
    const outcome clean = run_program(path, clean_run);
    ASSERT_EQ(clean.out, whole) << "the clean run";
    // The program's allocations: the buffer, its doublings from 64 bytes
    // to 1 KiB for the long line, and that line's array; no other.
    ASSERT_EQ(clean.calls_of(call::allocation), 6) << "the clean run";

    for (const row& r : fault_table(clean)) {
        settings how;
        how.faults = r.faults;
        how.read_size = read_size;
        const outcome got = run_program(path, how);
        const std::string name = describe(r.faults);
        EXPECT_TRUE(got.out == r.out)
            << name << ": output of " << got.out.size() << " bytes, expected " << r.out.size();
        EXPECT_EQ(got.err, r.err) << name;
        EXPECT_EQ(got.status, r.status) << name;
    }
}

} // namespace
