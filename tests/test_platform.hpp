// test_platform: the program run in-process on a platform of the tests' own:
// the input is opened and read through the system's calls, what the program
// writes to standard output and standard error is caught in strings, and any
// call can be made to fail at its n-th time.
#pragma once

#include "platform.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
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

struct fault {
    call where;
    int n;     // the n-th call of its kind, from 1
    int error; // an errno value, or short_write or takes_nothing
    repeat when = repeat::once;

    // Whether it is put into the n-th call of this kind.
    bool hits(call kind, int call_n) const
    {
        return where == kind && (n == call_n || (when == repeat::from_then_on && call_n > n) ||
                                 (when == repeat::every_other && call_n > n && (call_n - n) % 2 == 0));
    }
};

// The input buffer's first size in the tests: small, so that short lines
// reach its edges and grow it.
inline constexpr std::size_t small_buffer = 64;

struct settings {
    std::vector<fault> faults;
    // Standard output and standard error are consoles, which show text.
    bool consoles = false;
    // The program is alone in a console that Windows made for it.
    bool own_console = false;
    // The input is read as Windows's text mode reads it.
    bool text_mode = posneg::system_platform.text_mode;
    // The most a read takes, so that a small input takes many reads.
    std::size_t read_size = SIZE_MAX;
    // The input buffer's first size.
    std::size_t first_size = small_buffer;
};

// An allocation the program made: how many reads came before it, and
// whether it asked for a new block rather than a larger one.
struct allocation {
    std::size_t reads_before;
    bool new_block;
};

// A write or a show, by its descriptor, and how many bytes it took: 0 when
// it failed. A show takes its text and a newline.
struct delivery {
    int fd;
    std::size_t taken;
};

struct outcome {
    std::string out;
    std::string err;
    int status;
    // What each read returned, how much each write was given and each
    // allocation, in order.
    std::vector<std::ptrdiff_t> reads;
    std::vector<std::size_t> writes;
    std::vector<allocation> allocations;
    // Every write and show, in order.
    std::vector<delivery> deliveries;
    // Each text that a console showed, and for each wait for Enter whether
    // standard output was still open.
    std::vector<std::string> shown;
    std::vector<bool> waits;
};

// The settings' faults in words, as a failing row names them.
std::string describe(const settings& how);

// A file that holds exactly these bytes, in a folder of the running test's
// own under the current one; its path.
std::string input_file(const std::string& bytes);

// Runs the whole program, as main does, on the file at path. A fault that
// never fires fails the running test: it could not have tested anything.
outcome run_program(const std::string& path, const settings& how = {});

} // namespace test_platform
