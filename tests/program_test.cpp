// Tests of the whole run in-process where standard output and standard
// error differ: one a file or a pipe, the other a console. A file gets the
// report's bytes, a console shows text, and each gets only what is meant
// for it: the report and its messages on standard output, the message that
// output failed on standard error.
#include "reference.hpp"
#include "test_platform.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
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
         missing_file_line + '\n',
         {{2, missing_file_line}}},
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

// When the input does not open, standard output says so, and standard
// error, where a person reads it, says which file and why: for each reason
// that the platform gives, the line it makes. A file or a pipe gets
// nothing more, and a standard error that fails changes nothing.
TEST(Descriptors, WhyTheInputDidNotOpen)
{
    using posneg::open_error;
    const struct {
        open_error error;
        const char* detail;
        std::string_view steps;
        std::string line;
    } rows[] = {
        {open_error::no_drive, "M:", posneg::steps_in_readme,
         "M:\\Pelmorand\\Rivuld.txt: ketast M: ei ole. Juhised on failis README.txt."},
        {open_error::no_folder, "M:\\Pelmorand", posneg::steps_in_readme,
         "M:\\Pelmorand\\Rivuld.txt: kausta M:\\Pelmorand ei ole. Juhised on failis README.txt."},
        {open_error::no_folder, "/mnt/m", posneg::steps_in_manual,
         "M:\\Pelmorand\\Rivuld.txt: kausta /mnt/m ei ole. Juhised annab k\xC3\xA4sk man posneg."},
        {open_error::folder_not_allowed, "M:\\Pelmorand", posneg::steps_in_readme,
         "M:\\Pelmorand\\Rivuld.txt: kausta M:\\Pelmorand avamiseks pole \xC3\xB5igust."},
        {open_error::file_on_the_way, "/mnt/m", posneg::steps_in_manual,
         "M:\\Pelmorand\\Rivuld.txt: /mnt/m on fail, mitte kaust."},
        {open_error::no_file, "", posneg::steps_in_readme, missing_file_line},
        {open_error::is_folder, "", posneg::steps_in_readme,
         "M:\\Pelmorand\\Rivuld.txt: see on kaust, mitte fail."},
        {open_error::not_allowed, "", posneg::steps_in_readme,
         "M:\\Pelmorand\\Rivuld.txt: faili lugemiseks pole \xC3\xB5igust."},
        {open_error::locked, "", posneg::steps_in_readme,
         "M:\\Pelmorand\\Rivuld.txt: fail on lukus: teine programm kasutab seda."},
        {open_error::other, "Too many open files", posneg::steps_in_manual,
         "M:\\Pelmorand\\Rivuld.txt: Too many open files"},
    };
    const std::array<bool, 3> error_only{false, false, true};
    for (const auto& row : rows) {
        settings how;
        how.refusal.error = row.error;
        (void)std::snprintf(how.refusal.detail, sizeof how.refusal.detail, "%s", row.detail);
        how.steps = row.steps;
        // Where standard error goes, and whether it takes the line.
        const struct {
            const char* name;
            bool console;
            bool terminal;
            bool fails;
        } places[] = {
            {"a terminal", false, true, false},
            {"a console", true, false, false},
            {"a file", false, false, false},
            {"a terminal that fails", false, true, true},
        };
        for (const auto& place : places) {
            const std::string name = row.line + ", standard error " + place.name;
            how.consoles = place.console ? error_only : std::array<bool, 3>{};
            how.terminals = place.terminal ? error_only : std::array<bool, 3>{};
            how.faults = {{call::open, 1, ENOENT}};
            if (place.fails) {
                how.faults.push_back({call::write, 1, EIO, repeat::once, 2});
            }
            const outcome r = run_program("1\n", how);
            EXPECT_EQ(r.out, message::cannot_open) << name;
            EXPECT_EQ(r.status, 1) << name;
            const bool told = place.console || (place.terminal && !place.fails);
            EXPECT_EQ(r.err, told ? row.line + '\n' : "") << name;
            const std::vector<shown_text> shown =
                place.console ? std::vector<shown_text>{{2, row.line}} : std::vector<shown_text>{};
            EXPECT_EQ(r.shown, shown) << name;
        }
    }
}

} // namespace
