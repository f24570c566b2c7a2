// test_platform: the program run in-process on a platform of the tests' own.
// The input file is a string in memory. Standard input, output and error
// are each a console or not, as the test says, and what each one receives
// is caught apart. Any call can be made to fail at its n-th time, on any
// descriptor or on one.
#pragma once

#include "platform.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace test_platform {

// The platform's calls, as a fault names them. console is a console's show,
// wait its wait for Enter.
enum class call { open, read, write, close, console, wait, allocation };
inline constexpr std::size_t call_kinds = 7;

// What an injected fault makes its call do besides failing with an errno
// value: a write that takes only half of what it is given, or nothing.
inline constexpr int short_write = -1;
inline constexpr int takes_nothing = -2;

// Which calls of its kind a fault is put into, from the n-th on.
enum class repeat { once, from_then_on, every_other };

// The descriptors: standard input, output and error, then the input file's,
// which the platform's open gives.
inline constexpr int input_descriptor = 3;
inline constexpr std::size_t descriptors = 4;
// A fault's descriptor when it counts the calls on every descriptor.
inline constexpr int any_descriptor = -1;

struct fault {
    call where;
    int n;     // the n-th call of its kind, from 1, on fd
    int error; // an errno value, or short_write or takes_nothing
    repeat when = repeat::once;
    int fd = any_descriptor;

    // Whether it is put into the n-th call of this kind, counted on the
    // fault's descriptor: the call's own count on that descriptor, or its
    // count on all of them.
    bool hits(call kind, int call_fd, int call_n_on_fd, int call_n) const
    {
        if (where != kind || (fd != any_descriptor && fd != call_fd)) {
            return false;
        }
        const int k = fd == any_descriptor ? call_n : call_n_on_fd;
        return k == n || (when == repeat::from_then_on && k > n) ||
               (when == repeat::every_other && k > n && (k - n) % 2 == 0);
    }
};

struct settings {
    std::vector<fault> faults;
    // Which of standard input, output and error are consoles, which show
    // text. A show on a descriptor that is no console fails, as it does on
    // Windows.
    std::array<bool, 3> consoles{};
    // The program is alone in a console that Windows made for it.
    bool own_console = false;
    // The input is read as Windows's text mode reads it.
    bool text_mode = posneg::system_platform.text_mode;
    // The most a read takes, so that a small input takes many reads.
    std::size_t read_size = SIZE_MAX;
    // Which of standard input, output and error are terminals, which take
    // bytes as they are.
    std::array<bool, 3> terminals{};
    // Why the input does not open, when an open fails: as a missing file.
    posneg::open_failure refusal{posneg::open_error::no_file};
    // Where the steps that make the path are, as the platform says.
    std::string_view steps = posneg::steps_in_readme;
};

// The path that the tests' runs of the program name, as a person reads it.
inline constexpr char path_text[] = "M:\\Pelmorand\\Rivuld.txt";
// The line that tells a person at a console or a terminal that the input
// is missing, as its open fails by default.
inline const std::string missing_file_line =
    std::string(path_text) + ": kaust on olemas, aga faili selles ei ole.";

// Standard output and standard error both consoles, standard input not.
inline constexpr std::array<bool, 3> output_consoles{false, true, true};

// An allocation the program made: how many reads, and how many writes and
// shows, came before it, whether it asked for a new block rather than a
// larger one, and its size.
struct allocation {
    std::size_t reads_before;
    std::size_t writes_before;
    bool new_block;
    std::size_t size;
};

// A write or a show, by its descriptor, and how many bytes it took: 0 when
// it failed. A show takes its text and a newline.
struct delivery {
    int fd;
    std::size_t taken;
};

// A text that a console showed, and the descriptor it was shown on.
struct shown_text {
    int fd;
    std::string text;
    bool operator==(const shown_text&) const = default;
    // As a failing test prints it: its descriptor, then its bytes.
    friend std::ostream& operator<<(std::ostream& o, const shown_text& s)
    {
        return o << s.fd << ": " << ::testing::PrintToString(s.text);
    }
};

struct outcome {
    // What standard output and standard error received: each write's bytes,
    // each shown text and its newline.
    std::string out;
    std::string err;
    int status;
    // What each read returned and asked for, how much each write was given
    // and each allocation, in order.
    std::vector<std::ptrdiff_t> reads;
    std::vector<std::size_t> reads_asked;
    std::vector<std::size_t> writes;
    std::vector<allocation> allocations;
    // Every write and show, in order.
    std::vector<delivery> deliveries;
    // Every text a console showed; for each drop of the keys typed, how
    // many writes and shows came before it; and for each wait for Enter
    // whether standard output was still open.
    std::vector<shown_text> shown;
    std::vector<std::size_t> drops;
    std::vector<bool> waits;
};

// The settings in words, as a failing row names them.
std::string describe(const settings& how);

// Runs the whole program, as main does, on an input file that holds
// exactly these bytes. A fault that never fires fails the running test: it
// could not have tested anything.
outcome run_program(const std::string& file, const settings& how = {});

// Runs only the report, on the file's bytes as its input and standard
// output as its output; status is 0 for a complete report, else 1.
outcome run_report(const std::string& file, const settings& how = {});

struct test_double;

// The platform of one run, for the tests that call a layer of the input
// directly: the file's bytes are open on input_descriptor. What it has seen
// so far holds its reads and allocations. A fault that never fired fails
// the running test when it goes.
class input_platform {
public:
    input_platform(const std::string& file, const settings& how);
    input_platform(const input_platform&) = delete;
    input_platform& operator=(const input_platform&) = delete;
    ~input_platform();
    posneg::platform& os();
    const outcome& seen() const;

private:
    std::unique_ptr<test_double> double_;
};

} // namespace test_platform
