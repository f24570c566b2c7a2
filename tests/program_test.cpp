// Tests of the whole run in-process where standard output and standard
// error differ: one a file or a pipe, the other a console. A file gets the
// report's bytes, a console shows text, and each gets only what is meant
// for it: the report and its messages on standard output, the message that
// output failed on standard error.
#include "reference.hpp"
#include "test_platform.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

using namespace test_platform;

namespace {

// A message as a console shows it: without its newline.
std::string on_console(const std::string& m)
{
    return m.substr(0, m.size() - 1);
}

TEST(Descriptors, EachGetsItsOwn)
{
    const std::string line = "5 \xC3\xB5un 7"; // õ
    const std::string text = line + "\n-1 -2\n";
    const std::string report = expected_report(text);
    const std::string first_echo = line + '\n';
    const std::array<bool, 3> error_console{false, false, true};
    const std::array<bool, 3> output_console{false, true, false};
    const fault output_fails{call::write, 2, EIO, repeat::once, 1};
    const fault console_fails{call::console, 1, EIO, repeat::once, 1};
    const fault cannot_open{call::open, 1, ENOENT};
    const struct {
        const char* name;
        std::array<bool, 3> consoles;
        int status;
        std::vector<fault> faults;
        std::string out;
        std::string err;
        std::vector<shown_text> shown;
    } cases[] = {
        {"output to a file, error to a console", error_console, 0, {}, report, "", {}},
        {"output to a file that fails, error to a console",
         error_console,
         1,
         {output_fails},
         first_echo,
         message::cannot_write,
         {{2, on_console(message::cannot_write)}}},
        {"output to a file, error to a console, no file",
         error_console,
         1,
         {cannot_open},
         message::cannot_open,
         "",
         {}},
        {"output to a console, error to a file", output_console, 0, {}, report, "", {{1, line}}},
        {"output to a console that fails, error to a file",
         output_console,
         1,
         {console_fails},
         "",
         message::cannot_write,
         {}},
        {"output to a console, error to a file, no file",
         output_console,
         1,
         {cannot_open},
         message::cannot_open,
         "",
         {{1, on_console(message::cannot_open)}}},
    };
    for (const auto& c : cases) {
        settings how;
        how.consoles = c.consoles;
        how.faults = c.faults;
        const outcome r = run_program(text, how);
        EXPECT_EQ(r.out, c.out) << c.name;
        EXPECT_EQ(r.err, c.err) << c.name;
        EXPECT_EQ(r.shown, c.shown) << c.name;
        EXPECT_EQ(r.status, c.status) << c.name;
    }
}

} // namespace
