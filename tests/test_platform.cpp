// test_platform: the program run in-process on a platform of the tests' own.
#include "test_platform.hpp"

#include "output.hpp"
#include "program.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <utility>

namespace test_platform {

namespace {

using posneg::platform;

// More calls of one kind than any test's run makes: a run that makes this
// many has run away, and its calls fail, so that it ends and its test fails.
constexpr int runaway_calls = 10'000'000;
const fault runaway_call{call::open, 0, EIO};

// More than any test's report: a run that writes this much has run away, and
// its writes fail, so that it ends and its test fails before memory does.
constexpr std::size_t runaway_bytes = std::size_t{64} << 20;

// The platform of one run: its settings, the system's calls that it passes
// on to, how many calls of each kind it has made, which faults have fired,
// and what it wrote and saw.
struct test_double : platform {
    explicit test_double(const settings& how);
    const settings& how;
    platform system = posneg::system_platform;
    std::array<int, call_kinds> counts{};
    std::vector<bool> fired;
    std::array<std::string, 3> written; // by descriptor: 1 and 2 only
    bool output_closed = false;
    outcome seen{};
};

test_double& self(platform& os)
{
    return static_cast<test_double&>(os);
}

// Counts a call of this kind; size is its size in bytes, where it has one.
// Returns the fault to inject into the call, or nullptr. A fault fires only
// where it changes what the program sees: a short write of one byte would
// be the whole byte, so it does not fire there.
const fault* counted(test_double& os, call kind, std::size_t size = SIZE_MAX)
{
    const int n = ++os.counts.at(static_cast<std::size_t>(kind));
    if (n > runaway_calls) {
        ADD_FAILURE() << "the program made over " << runaway_calls << " calls of one kind: it has run away";
        return &runaway_call;
    }
    const auto& faults = os.how.faults;
    const auto hit =
        std::find_if(faults.begin(), faults.end(), [&](const fault& f) { return f.hits(kind, n); });
    if (hit == faults.end() || (hit->error == short_write && size < 2)) {
        return nullptr;
    }
    os.fired.at(static_cast<std::size_t>(hit - faults.begin())) = true;
    return &*hit;
}

// Fails a call: sets errno and returns -1.
int failed(const fault& f)
{
    errno = f.error;
    return -1;
}

int open_input(platform& os, const char* path)
{
    test_double& d = self(os);
    const fault* f = counted(d, call::open);
    return f != nullptr ? failed(*f) : d.system.open_input(d.system, path);
}

std::ptrdiff_t read_some(platform& os, int fd, void* p, std::size_t n)
{
    test_double& d = self(os);
    const fault* f = counted(d, call::read);
    const std::ptrdiff_t got =
        f != nullptr ? failed(*f) : d.system.read(d.system, fd, p, std::min(n, d.how.read_size));
    d.seen.reads.push_back(got);
    return got;
}

// Standard output and standard error are strings; the program writes to
// nothing else.
std::ptrdiff_t write_some(platform& os, int fd, const void* p, std::size_t n)
{
    test_double& d = self(os);
    std::string& to = d.written.at(static_cast<std::size_t>(fd));
    if (to.size() + n > runaway_bytes) {
        ADD_FAILURE() << "the program wrote over " << (runaway_bytes >> 20) << " MiB: it has run away";
        errno = EIO;
        return -1;
    }
    d.seen.writes.push_back(n);
    const fault* f = counted(d, call::write, n);
    const bool fails = f != nullptr && f->error != short_write;
    const std::size_t taken = fails ? 0 : f != nullptr ? n / 2 : n;
    d.seen.deliveries.push_back({fd, taken});
    if (f != nullptr && f->error == takes_nothing) {
        return 0;
    }
    if (fails) {
        return failed(*f);
    }
    to.append(static_cast<const char*>(p), taken);
    return static_cast<std::ptrdiff_t>(taken);
}

// Standard output and standard error are the strings: closing one closes
// nothing of the test program's own.
int close_descriptor(platform& os, int fd)
{
    test_double& d = self(os);
    const fault* f = counted(d, call::close);
    const bool ours = fd == posneg::standard_output || fd == posneg::standard_error;
    d.output_closed = d.output_closed || fd == posneg::standard_output;
    const int closed = ours ? 0 : d.system.close(d.system, fd);
    return f != nullptr ? failed(*f) : closed;
}

bool is_console(platform& os, int /*fd*/)
{
    return self(os).how.consoles;
}

// What a console shows is caught as the text and a newline.
bool show(platform& os, int fd, const char* text, std::size_t n)
{
    test_double& d = self(os);
    if (counted(d, call::console) != nullptr) {
        d.seen.deliveries.push_back({fd, 0});
        return false;
    }
    d.seen.deliveries.push_back({fd, n + 1});
    d.seen.shown.emplace_back(text, n);
    d.written.at(static_cast<std::size_t>(fd)).append(text, n).append(1, '\n');
    return true;
}

bool console_of_its_own(platform& os)
{
    return self(os).how.own_console;
}

bool wait_for_enter(platform& os)
{
    test_double& d = self(os);
    d.seen.waits.push_back(!d.output_closed);
    return counted(d, call::wait) == nullptr;
}

void* resize(platform& os, void* p, std::size_t n)
{
    test_double& d = self(os);
    d.seen.allocations.push_back({d.seen.reads.size(), p == nullptr});
    return counted(d, call::allocation) != nullptr ? nullptr : d.system.resize(d.system, p, n);
}

void release(platform& os, void* p)
{
    test_double& d = self(os);
    d.system.release(d.system, p);
}

const platform calls = {open_input,         read_some,      write_some, close_descriptor, is_console, show,
                        console_of_its_own, wait_for_enter, resize,     release,          false};

test_double::test_double(const settings& how_) : platform(calls), how(how_), fired(how_.faults.size())
{
    text_mode = how.text_mode;
}

const char* name_of(call kind)
{
    static const char* const names[call_kinds] = {"open",    "read", "write",     "close",
                                                  "console", "wait", "allocation"};
    return names[static_cast<std::size_t>(kind)];
}

} // namespace

std::string describe(const settings& how)
{
    std::vector<std::string> parts;
    for (const auto& [on, name] :
         {std::pair{how.consoles, "consoles"}, std::pair{how.own_console, "own console"},
          std::pair{how.text_mode, "text mode"}}) {
        if (on) {
            parts.emplace_back(name);
        }
    }
    for (const fault& f : how.faults) {
        parts.push_back(std::string(name_of(f.where)) + " " + std::to_string(f.n) +
                        (f.when == repeat::from_then_on  ? " and after"
                         : f.when == repeat::every_other ? " and every other after"
                                                         : "") +
                        (f.error == short_write     ? " is short"
                         : f.error == takes_nothing ? " takes nothing"
                                                    : " fails with errno " + std::to_string(f.error)));
    }
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : ", ") + part;
    }
    return text.empty() ? "no fault" : text;
}

std::string input_file(const std::string& bytes)
{
    const auto* const test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Inside the folder the tests run in, the build tree.
    const std::filesystem::path folder = std::filesystem::current_path() / "scratch" /
                                         (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "Rivuld.txt";
    std::ofstream(path, std::ios::binary) << bytes;
    // The program takes its path in UTF-8, whatever the folder's letters.
    const std::u8string utf8 = path.u8string();
    return {utf8.begin(), utf8.end()};
}

outcome run_program(const std::string& path, const settings& how)
{
    test_double os(how);
    const int status = posneg::run(os, path.c_str(), how.first_size);
    for (std::size_t k = 0; k < how.faults.size(); ++k) {
        if (!os.fired[k]) {
            ADD_FAILURE() << describe(how) << ": the fault " << k + 1 << " never fired";
        }
    }
    os.seen.out = std::move(os.written[posneg::standard_output]);
    os.seen.err = std::move(os.written[posneg::standard_error]);
    os.seen.status = status;
    return std::move(os.seen);
}

} // namespace test_platform
