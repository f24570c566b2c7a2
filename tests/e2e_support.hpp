// e2e_support: runs the built program against fixtures at the path it reads,
// as a process started from an argument vector, with its standard streams
// set by the test itself: no shell, so no path in it is ever parsed.
#pragma once

#include "reference.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

// The file the program reads, and its folder.
extern const fs::path input_file;
extern const fs::path work;

struct outcome {
    std::string out;
    std::string err;
    int status; // the exit status, or 128 + the signal that ended it
};

// Where the program's standard output goes: a file that is caught, the
// null device, a pipe that is read to its end and caught, no descriptor at
// all, a device that is always full, or a pipe whose reader goes away. On
// Linux that reader takes one byte and then closes its end while the
// program still writes; on Windows it closes its end before the program
// writes at all. On Linux a terminal may be its standard input and output:
// what the terminal is given is caught, its line ends as they are.
enum class output_to { file, null_device, pipe, closed, full_device, reader_gone, terminal };

struct launch {
    // After the program's path in its argument vector.
    std::vector<std::string> arguments{};
    // A command that runs the program, such as setpriv and its options.
    std::vector<std::string> run_under{};
    output_to out = output_to::file;
    bool input_closed = false;
    bool sigpipe_ignored = false;
    // On Linux, standard error a terminal of its own: what it is given is caught.
    bool err_to_terminal = false;
};

// Makes the input file hold exactly these bytes.
void write_input(const std::string& bytes);

// How long one run of the program may take, in seconds: 2, far above a
// run's normal time (a hundredth of a second), so that only a program that
// loops meets it; times POSNEG_E2E_SLOWDOWN where the program runs slower,
// as under Wine or valgrind.
int run_bound_seconds();

// Runs the program, under the command in POSNEG_E2E_WRAPPER if it is set
// (its words split at spaces), and collects what it wrote to files. A run
// that passes its bound is ended, and its test stops there, failed as
// timed out. Under Wine the program runs with Wine's error channel on:
// what Wine says on standard error is not the program's, and the run
// prints it, so that a test that fails shows why Wine failed. Where Wine
// could not start the program (it says only that it failed to map the
// shared user data, and the program wrote nothing), the run is made once
// more, and says so.
outcome run(const launch& how = {});

// Text as the program writes it: on Windows, text mode ends lines in CR LF.
std::string as_output(const std::string& text);

#ifndef _WIN32
// Starts the program as run does, its standard output the descriptor out;
// its process id.
int start(int out, const launch& how = {});

// Waits for a started program to end, within the bound; its status as in
// outcome.
int finish(int pid);
#endif

} // namespace e2e
