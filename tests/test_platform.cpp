// test_platform: the program run in-process on a platform of the tests' own.
#include "test_platform.hpp"

#include "output.hpp"
#include "program.hpp"
#include "report.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace test_platform {

using posneg::platform;

// The platform of one run: its settings, the input file and how far it has
// been read, how many calls of each kind it has made, on all descriptors
// and on each, which faults have fired, and what each descriptor received.
struct test_double : platform {
    test_double(const std::string& file, const settings& how);
    const std::string& file;
    const settings& how;
    std::size_t at = 0;
    bool input_open = false;
    std::array<int, call_kinds> counts{};
    std::array<std::array<int, descriptors>, call_kinds> counts_on{};
    std::vector<bool> fired;
    std::array<std::string, 3> received; // by descriptor: 1 and 2 only
    bool output_closed = false;
    outcome seen{};
};

namespace {

// More calls of one kind than any test's run makes: a run that makes this
// many has run away, and its calls fail, so that it ends and its test fails.
constexpr int runaway_calls = 1'000'000;
const fault runaway_call{call::open, 0, EIO};

// More than any test's report: a run that writes this much has run away, and
// its writes fail, so that it ends and its test fails before memory does.
constexpr std::size_t runaway_bytes = std::size_t{64} << 20;

test_double& self(platform& os)
{
    return static_cast<test_double&>(os);
}

// Counts a call of this kind on fd, or on no descriptor; size is its size
// in bytes, where it has one. Returns the fault to inject into the call, or
// nullptr. A fault fires only where it changes what the program sees: a
// short write of one byte would be the whole byte, so it does not fire
// there.
const fault* counted(test_double& os, call kind, int fd = any_descriptor, std::size_t size = SIZE_MAX)
{
    const auto k = static_cast<std::size_t>(kind);
    const int n = ++os.counts.at(k);
    const int n_on_fd = fd == any_descriptor ? n : ++os.counts_on.at(k).at(static_cast<std::size_t>(fd));
    if (n > runaway_calls) {
        ADD_FAILURE() << "the program made over " << runaway_calls << " calls of one kind: it has run away";
        return &runaway_call;
    }
    const auto& faults = os.how.faults;
    const auto hit = std::find_if(faults.begin(), faults.end(),
                                  [&](const fault& f) { return f.hits(kind, fd, n_on_fd, n); });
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

// Any path opens the one input file. A fault says why it did not.
int open_input(platform& os, const posneg::path_char* /*path*/, posneg::open_failure& why)
{
    test_double& d = self(os);
    if (const fault* f = counted(d, call::open)) {
        why = d.how.refusal;
        return failed(*f);
    }
    d.input_open = true;
    return input_descriptor;
}

// Only the input file can be read; the program reads nothing else.
std::ptrdiff_t read_some(platform& os, int fd, void* p, std::size_t n)
{
    test_double& d = self(os);
    std::ptrdiff_t got = -1;
    if (fd != input_descriptor || !d.input_open) {
        errno = EBADF;
    } else if (const fault* f = counted(d, call::read, fd)) {
        got = failed(*f);
    } else {
        const std::size_t taken = std::min({n, d.how.read_size, d.file.size() - d.at});
        std::memcpy(p, d.file.data() + d.at, taken);
        d.at += taken;
        got = static_cast<std::ptrdiff_t>(taken);
    }
    d.seen.reads.push_back(got);
    d.seen.reads_asked.push_back(n);
    return got;
}

// Standard output and standard error are strings; any other descriptor
// takes no writes.
std::ptrdiff_t write_some(platform& os, int fd, const void* p, std::size_t n)
{
    test_double& d = self(os);
    if (fd != posneg::standard_output && fd != posneg::standard_error) {
        errno = EBADF;
        return -1;
    }
    std::string& to = d.received.at(static_cast<std::size_t>(fd));
    if (to.size() + n > runaway_bytes) {
        ADD_FAILURE() << "the program wrote over " << (runaway_bytes >> 20) << " MiB: it has run away";
        errno = EIO;
        return -1;
    }
    d.seen.writes.push_back(n);
    const fault* f = counted(d, call::write, fd, n);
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
    const bool open = fd == posneg::standard_output || fd == posneg::standard_error ||
                      (fd == input_descriptor && d.input_open);
    if (!open) {
        errno = EBADF;
        return -1;
    }
    d.output_closed = d.output_closed || fd == posneg::standard_output;
    d.input_open = d.input_open && fd != input_descriptor;
    const fault* f = counted(d, call::close, fd);
    return f != nullptr ? failed(*f) : 0;
}

bool is_console(platform& os, int fd)
{
    return fd >= 0 && fd < 3 && self(os).how.consoles.at(static_cast<std::size_t>(fd));
}

// A person reads a console or a terminal.
bool is_terminal(platform& os, int fd)
{
    return is_console(os, fd) ||
           (fd >= 0 && fd < 3 && self(os).how.terminals.at(static_cast<std::size_t>(fd)));
}

// What a console shows is caught as the text and a newline. A descriptor
// that is no console shows nothing.
bool show(platform& os, int fd, const char* text, std::size_t n)
{
    test_double& d = self(os);
    if (!is_console(os, fd) || counted(d, call::console, fd) != nullptr) {
        d.seen.deliveries.push_back({fd, 0});
        return false;
    }
    d.seen.deliveries.push_back({fd, n + 1});
    d.seen.shown.push_back({fd, std::string(text, n)});
    d.received.at(static_cast<std::size_t>(fd)).append(text, n).append(1, '\n');
    return true;
}

bool alone_in_console(platform& os)
{
    return self(os).how.own_console;
}

void drop_typed_keys(platform& os)
{
    test_double& d = self(os);
    d.seen.drops.push_back(d.seen.deliveries.size());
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
    d.seen.allocations.push_back({d.seen.reads.size(), d.seen.deliveries.size(), p == nullptr, n});
    return counted(d, call::allocation) != nullptr ? nullptr : std::realloc(p, n);
}

void release(platform& /*os*/, void* p)
{
    std::free(p);
}

const platform calls = {
    .open_input = open_input,
    .read = read_some,
    .write = write_some,
    .close = close_descriptor,
    .is_console = is_console,
    .is_terminal = is_terminal,
    .show = show,
    .alone_in_console = alone_in_console,
    .drop_typed_keys = drop_typed_keys,
    .wait_for_enter = wait_for_enter,
    .resize = resize,
    .release = release,
    .text_mode = false,
    .steps = {},
};

} // namespace

test_double::test_double(const std::string& file_, const settings& how_)
    : platform(calls), file(file_), how(how_), fired(how_.faults.size())
{
    text_mode = how.text_mode;
    steps = how.steps;
}

namespace {

const char* name_of(call kind)
{
    static const char* const names[call_kinds] = {"open",    "read", "write",     "close",
                                                  "console", "wait", "allocation"};
    return names[static_cast<std::size_t>(kind)];
}

// Fails the running test for each fault that never fired.
void check_fired(const test_double& os)
{
    for (std::size_t k = 0; k < os.how.faults.size(); ++k) {
        if (!os.fired[k]) {
            ADD_FAILURE() << describe(os.how) << ": the fault " << k + 1 << " never fired";
        }
    }
}

// Ends a run: checks that every fault fired, and gives what was seen.
outcome ended(test_double& os, int status)
{
    check_fired(os);
    os.seen.out = std::move(os.received[posneg::standard_output]);
    os.seen.err = std::move(os.received[posneg::standard_error]);
    os.seen.status = status;
    return std::move(os.seen);
}

} // namespace

std::string describe(const settings& how)
{
    static const char* const streams[] = {"standard input", "standard output", "standard error"};
    std::vector<std::string> parts;
    for (std::size_t fd = 0; fd < 3; ++fd) {
        if (how.consoles.at(fd)) {
            parts.push_back(std::string(streams[fd]) + " a console");
        }
        if (how.terminals.at(fd)) {
            parts.push_back(std::string(streams[fd]) + " a terminal");
        }
    }
    for (const auto& [on, name] :
         {std::pair{how.own_console, "own console"}, std::pair{how.text_mode, "text mode"}}) {
        if (on) {
            parts.emplace_back(name);
        }
    }
    for (const fault& f : how.faults) {
        parts.push_back(std::string(name_of(f.where)) + " " + std::to_string(f.n) +
                        (f.fd != any_descriptor ? " on descriptor " + std::to_string(f.fd) : "") +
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

outcome run_program(const std::string& file, const settings& how)
{
    test_double os(file, how);
    const posneg::path_char any_path[] = {'\0'};
    const int status = posneg::run(os, any_path, path_text);
    return ended(os, status);
}

outcome run_report(const std::string& file, const settings& how)
{
    test_double os(file, how);
    os.input_open = true;
    const posneg::ending end = posneg::report(os, input_descriptor, posneg::standard_output);
    return ended(os, end == posneg::ending::complete ? 0 : 1);
}

input_platform::input_platform(const std::string& file, const settings& how)
    : double_(std::make_unique<test_double>(file, how))
{
    double_->input_open = true;
}

input_platform::~input_platform()
{
    check_fired(*double_);
}

platform& input_platform::os()
{
    return *double_;
}

const outcome& input_platform::seen() const
{
    return double_->seen;
}

} // namespace test_platform
