// test_platform: the program run in-process on a platform of the tests' own.
#include "test_platform.hpp"

#include "program.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>

namespace test_platform {

namespace {

// The run under way: its settings, how many calls of each kind it has made,
// and what it wrote.
struct state {
    const settings* how = nullptr;
    bool consoles = false;
    std::array<int, call_kinds> calls{};
    std::vector<std::ptrdiff_t> reads;
    std::array<std::string, 3> written; // by descriptor: 1 and 2 only
};
state now;

// More calls of one kind than any test's run makes: a run that makes this
// many has run away, and its calls fail, so that it ends and its test fails.
constexpr int runaway_calls = 10'000'000;
const fault runaway_call{call::open, 0, EIO, true};

// Counts a call of this kind; the fault to inject into it, if any.
const fault* counted(call kind)
{
    const int n = ++now.calls.at(static_cast<std::size_t>(kind));
    if (n > runaway_calls) {
        ADD_FAILURE() << "the program made over " << runaway_calls << " calls of one kind: it has run away";
        return &runaway_call;
    }
    const auto& faults = now.how->faults;
    const auto hit = std::find_if(faults.begin(), faults.end(), [&](const fault& f) {
        return f.where == kind && (f.n == n || (f.from_then_on && n > f.n));
    });
    return hit != faults.end() ? &*hit : nullptr;
}

// Fails a call: errno set, -1 returned.
int failed(const fault& f)
{
    errno = f.error;
    return -1;
}

int open_input(const char* path)
{
    const fault* f = counted(call::open);
    return f != nullptr ? failed(*f) : system_platform.open_input(path);
}

std::ptrdiff_t read_some(int fd, void* p, std::size_t n)
{
    const fault* f = counted(call::read);
    const std::ptrdiff_t got =
        f != nullptr ? failed(*f) : system_platform.read(fd, p, std::min(n, now.how->read_size));
    now.reads.push_back(got);
    return got;
}

// More than any test's report: a run that writes this much has run away, and
// its writes fail, so that it ends and its test fails before memory does.
constexpr std::size_t runaway = std::size_t{64} << 20;

// Standard output and standard error are strings; the program writes to
// nothing else.
std::ptrdiff_t write_some(int fd, const void* p, std::size_t n)
{
    std::string& to = now.written.at(static_cast<std::size_t>(fd));
    if (to.size() + n > runaway) {
        ADD_FAILURE() << "the program wrote over " << (runaway >> 20) << " MiB: it has run away";
        errno = EIO;
        return -1;
    }
    const fault* f = counted(call::write);
    if (f != nullptr && f->error == takes_nothing) {
        return 0;
    }
    if (f != nullptr && f->error != short_write) {
        return failed(*f);
    }
    const std::size_t taken = f != nullptr && n > 1 ? n / 2 : n;
    to.append(static_cast<const char*>(p), taken);
    return static_cast<std::ptrdiff_t>(taken);
}

int close_input(int fd)
{
    const fault* f = counted(call::close);
    const int closed = system_platform.close(fd);
    return f != nullptr ? failed(*f) : closed;
}

console_outcome say_on_console(int fd, std::string_view msg)
{
    if (!now.consoles) {
        return console_outcome::not_a_console;
    }
    if (counted(call::console) != nullptr) {
        return console_outcome::failed;
    }
    now.written.at(static_cast<std::size_t>(fd)).append(msg).append(1, '\n');
    return console_outcome::shown;
}

void* resize(void* p, std::size_t n)
{
    return counted(call::allocation) != nullptr ? nullptr : system_platform.resize(p, n);
}

const platform faulty = {open_input, read_some, write_some, close_input, say_on_console, resize};

} // namespace

std::string input_file(const std::string& bytes)
{
    const auto* const test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Inside the folder the tests run in, the build tree.
    const std::filesystem::path folder = std::filesystem::current_path() / "scratch" /
                                         (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "Rivuld.txt";
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

outcome run_program(const std::string& path, const settings& how)
{
    now = {};
    now.how = &how;
    now.consoles = std::any_of(how.faults.begin(), how.faults.end(),
                               [](const fault& f) { return f.where == call::console; });
    const int status = run(faulty, path.c_str(), how.first_size);
    return {now.written[1], now.written[2], status, now.reads, now.calls};
}

} // namespace test_platform
