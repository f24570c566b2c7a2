// Fault injection: every call the program makes on its platform fails in
// turn, in-process: the first, the second, the n-th, once and from then on,
// each with every error it can meet. Each run's output, error output and
// status are checked whole against what the tests' reference computes for
// that kind of failure: the lines reported before it, then the message where
// it goes, as far as the platform's calls took it; or, where the fault must
// be absorbed, the whole report and 0.
#include "lines.hpp"
#include "reference.hpp"
#include "report.hpp"
#include "same_text.hpp"
#include "test_platform.hpp"
#include "text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

using namespace test_platform;

namespace {

std::string repeated(const std::string& unit, std::size_t times)
{
    std::string text;
    for (std::size_t k = 0; k < times; ++k) {
        text += unit;
    }
    return text;
}

// The input: typical lines, an empty one, one whose scan a token ends, one
// longer than the buffer's first capacity, which grows it, one with a run
// of lone CRs, and a last one without a newline. Read seven bytes at a time, its lines cross the reads,
// the rest of a line moves to the front of the buffer before each read, and
// in text mode a read ends in a lone CR.
const std::vector<std::string> lines = {
    "3 5 8",    "",
    "-2 4 x 9", repeated("-1000000007 ", posneg::first_capacity / 12 + 10) + "-1",
    "-7 -1",    "12 -3\r\r\r\r\r\r\r40 0 5",
    "-1 -20",
};
constexpr std::size_t read_size = 7;

std::string joined(std::size_t count)
{
    std::string text;
    for (std::size_t k = 0; k < count; ++k) {
        text += lines[k] + (k + 1 < lines.size() ? "\n" : "");
    }
    return text;
}
const std::string input = joined(lines.size());
const std::string whole = expected_report(input);

// The first count lines of the report.
std::string report_lines(std::size_t count)
{
    std::size_t end = 0;
    for (; count > 0; --count) {
        end = whole.find('\n', end) + 1;
    }
    return whole.substr(0, end);
}

// The report up to the class of the count-th line with integers: the lines
// before it, then its echo and integers.
std::string report_until_array(std::size_t count)
{
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::vector<int> found = extracted_ints(lines[k]);
        if (!found.empty() && --count == 0) {
            return expected_report(joined(k)) + echo_and_integers(lines[k], found);
        }
    }
    ADD_FAILURE() << "no such line";
    return {};
}

// How a failing run ends: what it reported, then its message, on standard
// error for a write error, else on standard output.
struct failure {
    std::string before;
    std::string message;
    bool on_error;
    // What standard error is told last where it is a console, as far as
    // the console took it: which file did not open, and why.
    std::string told = "";
};

struct expected {
    std::string out;
    std::string err;
    int status;
};

// How many calls to fd carried what came after its first `from` bytes, and
// how many bytes they took.
struct carried {
    std::size_t calls = 0;
    std::size_t taken = 0;
};
carried after(const outcome& got, int fd, std::size_t from)
{
    carried c;
    std::size_t at = 0;
    for (const delivery& d : got.deliveries) {
        if (d.fd == fd) {
            if (at >= from) {
                ++c.calls;
                c.taken += d.taken;
            }
            at += d.taken;
        }
    }
    return c;
}

// The text as far as the calls that carried it took it. When no call carried
// it, the text is expected whole, so that a run that never tried to say its
// message fails.
std::string as_carried(const std::string& text, const carried& c)
{
    return c.calls == 0 ? text : text.substr(0, std::min(c.taken, text.size()));
}

// What a failing run writes, by what the platform's calls took: its
// message where it goes. When that message did not go whole, it says on
// standard error that output failed, unless standard error is what failed.
expected ending(const failure& f, const outcome& got)
{
    const int fd = f.on_error ? 2 : 1;
    const std::string first = as_carried(f.message, after(got, fd, f.on_error ? 0 : f.before.size()));
    if (f.on_error) {
        return {f.before, first, 1};
    }
    return {f.before + first, first == f.message ? "" : as_carried(message::cannot_write, after(got, 2, 0)),
            1};
}

// Whether the outcome is the one expected; when not, says how, naming the row.
bool matches(const outcome& got, const expected& want, const std::string& name)
{
    EXPECT_TRUE(same_text(got.out, want.out)) << name;
    EXPECT_EQ(got.err, want.err) << name;
    EXPECT_EQ(got.status, want.status) << name;
    return got.out == want.out && got.err == want.err && got.status == want.status;
}

// Runs the program on the file and checks its outcome whole. Returns
// false, naming the row, when it differs.
bool check(const std::string& file, const settings& how, const expected& want)
{
    return matches(run_program(file, how), want, describe(how));
}

// Runs the program and checks that it fails as f says, by what its calls
// took.
bool check_ending(const std::string& file, const settings& how, const failure& f)
{
    const outcome got = run_program(file, how);
    expected want = ending(f, got);
    if (how.consoles[2] && !f.told.empty() && !got.deliveries.empty() && got.deliveries.back().fd == 2 &&
        got.deliveries.back().taken > 0) {
        want.err += f.told;
    }
    return matches(got, want, describe(how));
}

// Checks a failing run, then the same run with consoles for its messages:
// once shown, once with the console failing once, and once with it failing
// from then on.
bool check_failure(const std::string& file, settings how, const failure& f)
{
    bool ok = check_ending(file, how, f);
    how.consoles = output_consoles;
    ok = check_ending(file, how, f) && ok;
    how.faults.push_back({call::console, 1, EIO});
    ok = check_ending(file, how, f) && ok;
    how.faults.back().when = repeat::from_then_on;
    return check_ending(file, how, f) && ok;
}

// The input in three forms: its bytes; its lines ended in CR LF, read in
// text mode; and UTF-16, which the program decodes.
struct form {
    const char* name;
    std::string file;
    bool text_mode;
};
std::string crlf_lines(std::string text)
{
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
        text.insert(at, 1, '\r');
    }
    return text;
}
void PrintTo(const form& f, std::ostream* os)
{
    *os << f.name;
}
const form forms[] = {
    {"Bytes", input, false},
    {"CrLfInTextMode", crlf_lines(input), true},
    {"Utf16", utf16_file(input, false), false},
};

class Faults : public ::testing::TestWithParam<form> {
protected:
    void SetUp() override
    {
        file = GetParam().file;
        clean = run_program(file, with({}));
        ASSERT_TRUE(clean.out == whole) << "the clean run";
        // Every output line is one write: the n-th write is the n-th line.
        const std::vector<std::string> report = lines_of(whole);
        ASSERT_EQ(clean.writes.size(), report.size()) << "the clean run";
        for (std::size_t k = 0; k < report.size(); ++k) {
            ASSERT_EQ(clean.writes[k], report[k].size() + 1) << "the clean run, write " << k + 1;
        }
        // What the sweeps need of the input: reads and writes by the dozen,
        // and a buffer that grows.
        const auto growths = std::count_if(clean.allocations.begin(), clean.allocations.end(),
                                           [](const allocation& a) { return !a.new_block; });
        ASSERT_GE(clean.reads.size(), 24U);
        ASSERT_GE(growths, 1);
    }

    // How many bytes the reads before the n-th took.
    std::size_t read_before(std::size_t n) const
    {
        std::size_t taken = 0;
        for (std::size_t k = 0; k + 1 < n; ++k) {
            taken += static_cast<std::size_t>(clean.reads.at(k));
        }
        return taken;
    }

    settings with(std::vector<fault> faults) const
    {
        settings how;
        how.faults = std::move(faults);
        how.read_size = read_size;
        how.text_mode = GetParam().text_mode;
        return how;
    }

    // The report of the lines whose newline is among the first bytes of the file.
    std::string report_of_lines_in(std::size_t bytes) const
    {
        const std::string read = text_of_file(file.substr(0, bytes), GetParam().text_mode);
        return expected_report(read.substr(0, read.rfind('\n') + 1));
    }

    std::string file;
    outcome clean;
};

TEST_P(Faults, EveryRead)
{
    for (int n = 1; n <= static_cast<int>(clean.reads.size()); ++n) {
        const failure f{report_of_lines_in(read_before(static_cast<std::size_t>(n))), message::cannot_read,
                        false};
        // A read that fails for want of memory is a failed read all the same.
        const bool ok = check_failure(file, with({{call::read, n, EIO}}), f) &&
                        check_failure(file, with({{call::read, n, ENOMEM}}), f) &&
                        check_failure(file, with({{call::read, n, EIO, repeat::from_then_on}}), f) &&
                        check(file, with({{call::read, n, EINTR}}), {whole, "", 0});
        ASSERT_TRUE(ok) << "read " << n;
    }
}

// Each write fails in turn. In a run of writes of the same line, as the
// integers of a line of one integer repeated, the program's state is the
// same from the second write to the last but one: only the first two and
// the last of the run fail.
TEST_P(Faults, EveryWrite)
{
    const std::vector<std::string> report = lines_of(whole);
    for (int n = 1; n <= static_cast<int>(clean.writes.size()); ++n) {
        const auto k = static_cast<std::size_t>(n - 1);
        if (k >= 2 && k + 1 < report.size() && report[k] == report[k - 2] && report[k] == report[k + 1]) {
            continue;
        }
        const failure f{report_lines(static_cast<std::size_t>(n - 1)), message::cannot_write, true};
        bool ok = true;
        for (const int error : {ENOSPC, EPIPE, EIO, takes_nothing}) {
            ok = check_failure(file, with({{call::write, n, error}}), f) &&
                 check_failure(file, with({{call::write, n, error, repeat::from_then_on}}), f) && ok;
        }
        // Short and interrupted writes are taken up again; an interruption
        // from then on would never end.
        // A write of one byte cannot be short.
        if (clean.writes[static_cast<std::size_t>(n - 1)] > 1) {
            ok = check(file, with({{call::write, n, short_write}}), {whole, "", 0}) && ok;
        }
        ok = check(file, with({{call::write, n, short_write, repeat::from_then_on}}), {whole, "", 0}) &&
             check(file, with({{call::write, n, EINTR}}), {whole, "", 0}) && ok;
        ASSERT_TRUE(ok) << "write " << n;
    }
}

TEST_P(Faults, EveryAllocation)
{
    std::size_t arrays = 0;
    for (std::size_t k = 0; k < clean.allocations.size(); ++k) {
        const allocation& a = clean.allocations[k];
        // A new block once a line's echo is written is the line's array.
        // Before any write, a new block is the buffer, or a UTF-16 file's
        // array, made at its first read.
        const std::string before = a.new_block && a.writes_before > 0
                                       ? report_until_array(++arrays)
                                       : report_of_lines_in(read_before(a.reads_before + 1));
        const int n = static_cast<int>(k + 1);
        ASSERT_TRUE(check_failure(file, with({{call::allocation, n, ENOMEM}}),
                                  {before, message::out_of_memory, false}))
            << "allocation " << n;
    }
    EXPECT_GE(arrays, 1U) << "no line's array was asked for";
}

// The input's close is the first, standard output's the second; when the
// input does not open, standard output's is the only one.
TEST_P(Faults, OpenAndClose)
{
    EXPECT_TRUE(check_failure(file, with({{call::open, 1, ENOENT}}),
                              {"", message::cannot_open, false, missing_file_line + '\n'}));
    // The input was only read: a failed close loses nothing.
    EXPECT_TRUE(check(file, with({{call::close, 1, EIO}}), {whole, "", 0}));
    // A failed close of standard output may have lost the last writes.
    for (const int error : {EIO, ENOSPC, EINTR}) {
        EXPECT_TRUE(
            check_failure(file, with({{call::close, 2, error}}), {whole, message::cannot_write, true}));
    }
    EXPECT_TRUE(check(file, with({{call::open, 1, ENOENT}, {call::close, 1, EIO}}),
                      {message::cannot_open, message::cannot_write, 1}));
    // A failed write has been said once; the close does not say it again.
    EXPECT_TRUE(check(file, with({{call::write, 3, EIO}, {call::close, 2, EIO}}),
                      {report_lines(2), message::cannot_write, 1}));
}

// On consoles, in a console of the program's own: each show fails in turn,
// once and from then on, and the wait. A line past ASCII is shown; when
// that fails, output failed. The line that asks for Enter comes last, also
// after a failure; it and the wait change nothing when they fail.
TEST(ConsoleFaults, EveryShowAndTheWait)
{
    const std::vector<std::string> shown_lines = {"3 5 8", "5 3 \xC3\xB5un", "-1 x\x7F", "\xF0 1", "7"};
    std::string text;
    for (const std::string& line : shown_lines) {
        text += line + '\n';
    }
    settings how;
    how.consoles = {true, true, true};
    how.own_console = true;
    const outcome clean = run_program(text, how);
    std::vector<shown_text> shown;
    for (const std::string& line : shown_lines) {
        if (has_letters(line)) {
            shown.push_back({1, line});
        }
    }
    shown.push_back({1, message::press_enter.substr(0, message::press_enter.size() - 1)});
    ASSERT_EQ(clean.shown, shown) << "the clean run";
    ASSERT_EQ(clean.out, expected_report(text) + message::press_enter) << "the clean run";
    ASSERT_EQ(clean.waits, std::vector<bool>{true}) << "the clean run waits before standard output closes";
    ASSERT_EQ(clean.drops, std::vector<std::size_t>{clean.deliveries.size() - 1})
        << "the clean run drops the keys typed just before the line that asks for Enter";

    // The report up to the line whose echo is the n-th show.
    const auto report_before_show = [&](std::size_t n) {
        std::string before;
        for (const std::string& line : shown_lines) {
            if (has_letters(line) && --n == 0) {
                break;
            }
            before += line + '\n';
        }
        return expected_report(before);
    };
    for (std::size_t n = 1; n <= shown.size(); ++n) {
        const int at = static_cast<int>(n);
        const bool line = n < shown.size();
        settings once = how;
        once.faults = {{call::console, at, EIO}};
        settings after = how;
        after.faults = {{call::console, at, EIO, repeat::from_then_on}};
        // The n-th show is the echo of a line, or the last, the line that asks for Enter.
        if (line) {
            const std::string before = report_before_show(n);
            EXPECT_TRUE(check(text, once, {before + message::press_enter, message::cannot_write, 1}))
                << "show " << n;
            EXPECT_TRUE(check(text, after, {before, "", 1})) << "show " << n;
        } else {
            EXPECT_TRUE(check(text, once, {expected_report(text), "", 0})) << "show " << n;
        }
    }
    settings wait_fails = how;
    wait_fails.faults = {{call::wait, 1, EIO}};
    EXPECT_TRUE(check(text, wait_fails, {clean.out, "", 0}));
}

INSTANTIATE_TEST_SUITE_P(Input, Faults, ::testing::ValuesIn(forms),
                         [](const auto& param) { return std::string(param.param.name); });

// What a sweep of one fault cannot say.
TEST_P(Faults, Combined)
{
    EXPECT_TRUE(check(file, with({{call::write, 1, short_write}, {call::write, 2, EINTR}}), {whole, "", 0}));
    // Every read and every write interrupted once before it goes through.
    EXPECT_TRUE(check(
        file,
        with({{call::read, 1, EINTR, repeat::every_other}, {call::write, 1, EINTR, repeat::every_other}}),
        {whole, "", 0}));
}

} // namespace
