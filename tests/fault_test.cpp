// Fault injection: each system call that the program makes on its input and
// its output fails in turn, at every point where it is made, and the outcome
// is checked whole: the lines reported so far are whole lines of the correct
// report, the right message, the right status; never a crash, a hang, or 0.
#include "e2e_paths.hpp"
#include "e2e_support.hpp"
#include "sizes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

using namespace e2e;

namespace {

// The words that preload a shim, each after prefix: "" for the shell, "-E "
// for strace. LD_PRELOAD splits its list at spaces, so it names the shim's
// file alone, and the loader finds that file through LD_LIBRARY_PATH, which
// keeps spaces.
std::string preloading(const fs::path& shim, const std::string& prefix)
{
    return prefix + "LD_PRELOAD=" + shim.filename().string() + " " + prefix +
           "LD_LIBRARY_PATH=" + in_quotes(shim.parent_path().string());
}

// Injected fault points, counted across the suite and reported at its end.
int points = 0;

class Faults : public ::testing::Test {
protected:
    static void TearDownTestSuite() { std::printf("fault points injected: %d\n", points); }
};

// The calls of a clean run, as strace logs them.
std::vector<syscall_record> clean_trace(const std::string& syscalls)
{
    const std::string trace = (work / "trace").string();
    const outcome r = run(under_strace("-o " + in_quotes(trace) + " -e trace=" + syscalls));
    EXPECT_EQ(r.status, 0) << "the clean run";
    return read_trace(trace);
}

// The number strace's when= gives the call at index: its place among the
// calls of the same name.
int ordinal(const std::vector<syscall_record>& calls, std::size_t index)
{
    int n = 0;
    for (std::size_t k = 0; k <= index; ++k) {
        n += calls[k].name == calls[index].name ? 1 : 0;
    }
    return n;
}

// Runs the program with each fault, SYSCALL:error=ERRNO:when=N, injected;
// options may narrow the calls they apply to.
outcome inject(const std::vector<std::string>& faults, const std::string& prefix = "",
               const std::string& options = "")
{
    ++points;
    std::string injections;
    for (const std::string& fault : faults) {
        injections += " -e inject=" + fault;
    }
    return run(prefix + under_strace("-o /dev/null " + options + injections));
}

std::string fault(const std::string& syscall, const std::string& error, int when, const char* more = "")
{
    return syscall + ":error=" + error + ":when=" + std::to_string(when) + more;
}

// The system calls that may open a file, and those that may ask for an open
// descriptor's status: the C library picks one of each, and which one
// differs between its versions.
const std::vector<std::string> opening_calls = {"open", "openat"};
const std::vector<std::string> status_calls = {"fstat", "newfstatat", "statx", "fstat64", "fstatat64"};

bool among(const std::string& name, const std::vector<std::string>& names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The calls as strace's -e trace= takes them: a name this system does not
// have is skipped.
std::string traced(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names) {
        list += (list.empty() ? "?" : ",?") + name;
    }
    return list;
}

// The index of the first call that opens the input file.
std::size_t call_on_input(const std::vector<syscall_record>& calls)
{
    const std::string path = in_quotes(input);
    for (std::size_t k = 0; k < calls.size(); ++k) {
        if (among(calls[k].name, opening_calls) && calls[k].args.find(path) != std::string::npos) {
            return k;
        }
    }
    ADD_FAILURE() << "no open of the input in the clean run";
    return 0;
}

// unit, times times over.
std::string repeated(const std::string& unit, std::size_t times)
{
    std::string text;
    text.reserve(unit.size() * times);
    for (std::size_t k = 0; k < times; ++k) {
        text += unit;
    }
    return text;
}

const std::string fixture = "3 5 8\n\n-2 4 x 9\n-7 -1\n0 2147483648\n+1 +2\n";

TEST_F(Faults, OpeningTheInput)
{
    write_input(fixture);
    const std::vector<syscall_record> calls = clean_trace(traced(opening_calls) + "," + traced(status_calls));
    const std::size_t opened = call_on_input(calls);
    const std::string open = calls[opened].name;
    const int open_at = ordinal(calls, opened);
    // What the input is, asked of its descriptor.
    const std::string fd = std::to_string(calls[opened].result) + ", ";
    const auto stat = std::find_if(
        calls.begin() + static_cast<std::ptrdiff_t>(opened), calls.end(),
        [&](const syscall_record& c) { return among(c.name, status_calls) && c.args.rfind(fd, 0) == 0; });
    ASSERT_NE(stat, calls.end()) << "no status call on the input in the clean run";
    const int stat_at = ordinal(calls, static_cast<std::size_t>(stat - calls.begin()));

    for (const char* error : {"ENOENT", "EACCES", "EISDIR"}) {
        const outcome r = inject({fault(open, error, open_at)});
        EXPECT_EQ(r.out, cannot_open) << error;
        EXPECT_EQ(r.err, "") << error;
        EXPECT_EQ(r.status, 1) << error;
    }
    // The message itself cannot be written: the write to fail is found in a
    // trace of the failing run, since a sanitizer's runtime writes too.
    const std::string trace = (work / "trace").string();
    run(under_strace("-o " + in_quotes(trace) +
                     " -e trace=" + open + ",write -e inject=" + fault(open, "ENOENT", open_at)));
    const std::vector<syscall_record> writes = read_trace(trace);
    const auto message = std::find_if(writes.begin(), writes.end(), writes_output);
    ASSERT_NE(message, writes.end());
    const int message_at = ordinal(writes, static_cast<std::size_t>(message - writes.begin()));
    const outcome r = inject({fault(open, "ENOENT", open_at), fault("write", "ENOSPC", message_at)});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, cannot_write);
    EXPECT_EQ(r.status, 1);

    // Whether the input is a directory is asked once it is open; when that
    // cannot be told, reading it decides.
    for (const char* error : {"ENOENT", "EACCES", "EIO"}) {
        const outcome s = inject({fault(stat->name, error, stat_at)});
        EXPECT_EQ(s.out, expected_report(fixture)) << error;
        EXPECT_EQ(s.status, 0) << error;
    }
}

TEST_F(Faults, ReadingTheInput)
{
    // Large enough to take several reads, in long lines, so that the
    // output, which strace slows, stays small.
    std::string text;
    for (const std::string& line : lines_of(generated_input(400, 6))) {
        text += line + std::string(3 * first_capacity / 400, ' ') + '\n';
    }
    write_input(text);
    const std::vector<syscall_record> calls = clean_trace(traced(opening_calls) + ",read,close");
    const std::size_t opened = call_on_input(calls);
    const std::string fd = std::to_string(calls[opened].result);

    std::size_t bytes_before = 0;
    int reads = 0;
    for (std::size_t k = opened + 1; k < calls.size(); ++k) {
        if (calls[k].args.rfind(fd + ",", 0) != 0 && calls[k].args != fd) {
            continue;
        }
        if (calls[k].name == "read") {
            ++reads;
            const int at = ordinal(calls, k);
            const std::string read_so_far = text.substr(0, bytes_before);
            const std::string whole_lines = read_so_far.substr(0, read_so_far.rfind('\n') + 1);

            const outcome failed = inject({fault("read", "EIO", at)});
            EXPECT_EQ(failed.out, expected_report(whole_lines) + cannot_read) << "read " << at;
            EXPECT_EQ(failed.err, "") << "read " << at;
            EXPECT_EQ(failed.status, 1) << "read " << at;

            const outcome interrupted = inject({fault("read", "EINTR", at)});
            EXPECT_EQ(interrupted.out, expected_report(text)) << "read " << at << " interrupted";
            EXPECT_EQ(interrupted.status, 0) << "read " << at << " interrupted";

            bytes_before += static_cast<std::size_t>(calls[k].result);
        } else if (calls[k].name == "close") {
            // Nothing is lost when closing a file that was only read fails.
            const outcome r = inject({fault("close", "EIO", ordinal(calls, k))});
            EXPECT_EQ(r.out, expected_report(text)) << "close";
            EXPECT_EQ(r.status, 0) << "close";
            break; // the descriptor's number may be used again
        }
    }
    EXPECT_GE(reads, 3) << "the input should take several reads";
}

TEST_F(Faults, WritingTheOutput)
{
    write_input(fixture);
    const std::vector<std::string> report = lines_of(expected_report(fixture));
    const std::vector<syscall_record> calls = clean_trace("write");
    ASSERT_EQ(output_writes(calls).size(), report.size());

    const struct {
        const char* error;
        const char* prefix;
    } failures[] = {
        {"ENOSPC", ""},
        {"EPIPE", "trap '' PIPE; "},
    };
    std::string before;
    for (std::size_t k = 0, line = 0; k < calls.size(); ++k) {
        if (!writes_output(calls[k])) {
            continue;
        }
        const int at = ordinal(calls, k);
        for (const auto& f : failures) {
            const outcome r = inject({fault("write", f.error, at)}, f.prefix);
            EXPECT_EQ(r.out, before) << f.error << " at write " << at;
            EXPECT_EQ(r.err, cannot_write) << f.error << " at write " << at;
            EXPECT_EQ(r.status, 1) << f.error << " at write " << at;
        }

        // Standard error fails too: nothing more can be said, but the
        // status still tells.
        const outcome silent = inject({fault("write", "ENOSPC", at, "+")});
        EXPECT_EQ(silent.out, before) << "every write from " << at;
        EXPECT_EQ(silent.err, "") << "every write from " << at;
        EXPECT_EQ(silent.status, 1) << "every write from " << at;

        // A write that takes nothing makes no progress, and retrying it could
        // go on for ever: once, and from then on. Only the writes to
        // standard output take nothing, so the message still gets out.
        const std::string nth_output_write = std::to_string(line + 1);
        for (const char* more : {"", "+"}) {
            const std::string taken_nothing = "write:retval=0:when=" + nth_output_write + more;
            const outcome r = inject({taken_nothing}, "", "-P " + in_quotes(out_file));
            EXPECT_EQ(r.out, before) << taken_nothing;
            EXPECT_EQ(r.err, cannot_write) << taken_nothing;
            EXPECT_EQ(r.status, 1) << taken_nothing;
        }

        const outcome interrupted = inject({fault("write", "EINTR", at)});
        EXPECT_EQ(interrupted.out, expected_report(fixture)) << "EINTR at write " << at;
        EXPECT_EQ(interrupted.status, 0) << "EINTR at write " << at;

        // A short write, of the line-th output line: the rest must still be
        // written. The trace shows that the shim cut the call short.
        ++points;
        ++line;
        const std::string trace = (work / "trace").string();
        const outcome short_write = run(under_strace("-o " + in_quotes(trace) + " -e trace=write " +
                                                     preloading(short_write_shim, "-E ") +
                                                     " -E POSNEG_SHORT_WRITE_AT=" + std::to_string(line)));
        const std::size_t line_size = report[line - 1].size() + 1;
        const bool cut = line_size > 1; // a lone newline cannot be cut
        const std::vector<syscall_record> writes = output_writes(read_trace(trace));
        ASSERT_EQ(writes.size(), report.size() + (cut ? 1 : 0)) << "short write " << line;
        if (cut) {
            EXPECT_EQ(static_cast<std::size_t>(writes[line - 1].result), line_size / 2)
                << "short write " << line;
        }
        EXPECT_EQ(short_write.out, expected_report(fixture)) << "short write " << line;
        EXPECT_EQ(short_write.err, "") << "short write " << line;
        EXPECT_EQ(short_write.status, 0) << "short write " << line;

        before += report[line - 1] + '\n';
    }
}

// The input cannot be read for real: its permissions deny it. Root reads
// anything through two capabilities, so as root the program runs without
// them; it stays root, so that no folder above the build tree matters.
TEST_F(Faults, PermissionDenied)
{
    const std::string as_user =
        geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search " : "";
    write_input(fixture);
    using fs::perms;
    fs::permissions(input, perms::owner_read);
    const outcome readable = run(as_user + "{} > {out} 2> {err}");
    ASSERT_EQ(readable.out, expected_report(fixture)) << "the control run, on an input the owner may read";

    fs::permissions(input, perms::none);
    const outcome denied = run(as_user + "{} > {out} 2> {err}");
    EXPECT_EQ(denied.out, cannot_open);
    EXPECT_EQ(denied.err, "");
    EXPECT_EQ(denied.status, 1);
    fs::permissions(input, perms::owner_read | perms::owner_write);
    fs::remove(input);
}

// A line of 10 MB with the address space capped, so that an allocation
// fails: the run ends with the message and status 1, never a signal, and
// whatever it wrote before is whole lines of the correct report.
TEST_F(Faults, MemoryRunsOut)
{
    if (sanitized) {
        GTEST_SKIP() << "AddressSanitizer reserves more address space than these limits allow";
    }
    const auto as_limit = [](int mib) { return "prlimit --as=" + std::to_string(mib * 1024 * 1024) + " "; };
    // The program itself takes about 6 MiB of address space; the line's
    // text 16 MiB, and its 5 million integers 20 MB more.
    const std::string first = "-5 7\n";
    const std::string line = repeated("1 ", 5'000'000);
    write_input(first + line + '\n');
    const std::string first_report = expected_report(first);
    const struct {
        const char* name;
        int mib;
        std::string before;
    } cases[] = {
        {"the line cannot be held", 16, first_report},
        {"its integers cannot be held", 32, first_report + line + '\n' + repeated("1\n", 5'000'000)},
    };
    for (const auto& c : cases) {
        // Five million writes: a run takes seconds.
        const outcome r = run(as_limit(c.mib) + "{} > {out} 2> {err}", 3 * run_bound_seconds());
        EXPECT_TRUE(r.out == c.before + out_of_memory)
            << c.name << ": output of " << r.out.size() << " bytes, expected "
            << c.before.size() + sizeof out_of_memory - 1 << ", ending \""
            << r.out.substr(r.out.size() - std::min<std::size_t>(r.out.size(), 40)) << '"';
        EXPECT_EQ(r.err, "") << c.name;
        EXPECT_EQ(r.status, 1) << c.name;
    }
    fs::remove(input);
    fs::remove(out_file);
}

// The lines of the allocation tests: a typical line, a line whose array is
// on the heap, another typical one, and a line that needs the buffer doubled
// once and its array on the heap.
std::vector<std::string> allocating_lines()
{
    return {"3 5 8", repeated("7 ", on_stack_limit) + "-1", "-2 -4", repeated("-9 ", first_capacity / 2)};
}

std::string joined_lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + '\n';
    }
    return text;
}

// A run in which the program's allocation number at fails.
outcome failing_allocation(std::size_t at)
{
    return run("POSNEG_FAIL_ALLOC_AT=" + std::to_string(at) + " " + preloading(failing_alloc_shim, "") +
               " {} > {out} 2> {err}");
}

// Each allocation the program makes fails in turn: the initial buffer, a
// line's array on the heap, the buffer's growth for a long line, and that
// line's array. The run ends with the message and status 1, after the lines
// before it and, when a line's array is what failed, that line's echo and
// integers.
TEST_F(Faults, EachAllocationFails)
{
    if (sanitized) {
        GTEST_SKIP() << "the sanitizers' runtime must come before any other allocator";
    }
    const std::vector<std::string> lines = allocating_lines();
    write_input(joined_lines(lines));
    // The report up to line n, and the echo and integers of line n alone.
    const auto reported = [&](std::size_t n) {
        return expected_report(joined_lines({lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(n)}));
    };
    const auto echoed = [&](std::size_t n) {
        const std::string line_report = expected_report(lines[n] + '\n');
        return reported(n) + line_report.substr(0, line_report.rfind("POSNEG="));
    };
    const std::string before_failure[] = {"", echoed(1), reported(3), echoed(3)};
    for (std::size_t k = 0; k < std::size(before_failure); ++k) {
        ++points;
        const std::size_t at = k + 1;
        const outcome r = failing_allocation(at);
        EXPECT_TRUE(r.out == before_failure[k] + out_of_memory)
            << "allocation " << at << " fails: output of " << r.out.size() << " bytes, expected "
            << before_failure[k].size() + sizeof out_of_memory - 1;
        EXPECT_EQ(r.err, "") << "allocation " << at;
        EXPECT_EQ(r.status, 1) << "allocation " << at;
    }
    fs::remove(input);
}

// The program makes no allocation past those four: failing the fifth
// changes nothing.
TEST_F(Faults, NoFurtherAllocation)
{
    if (sanitized) {
        GTEST_SKIP() << "the sanitizers' runtime must come before any other allocator";
    }
    if (coverage) {
        GTEST_SKIP() << "gcov allocates as the program ends, so a fifth allocation exists";
    }
    const std::string text = joined_lines(allocating_lines());
    write_input(text);
    ++points;
    const outcome r = failing_allocation(5);
    EXPECT_TRUE(r.out == expected_report(text)) << "output of " << r.out.size() << " bytes";
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    fs::remove(input);
}

} // namespace
