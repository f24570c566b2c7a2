// e2e_support: runs the built program against fixtures at the path it reads,
// and states what its report must be.
#pragma once

#include "reference.hpp"

#include <filesystem>
#include <string>

namespace e2e {

namespace fs = std::filesystem;

// The folder of the input file, and the files that catch the program's
// output and errors, in the folder the tests run in.
extern const fs::path work;
extern const std::string out_file;
extern const std::string err_file;

struct outcome {
    std::string out;
    std::string err;
    int status; // the exit status, or 128 + the signal that ended it
};

std::string slurp(const std::string& path);
std::string in_quotes(const std::string& s);

// Makes the input file hold exactly these bytes.
void write_input(const std::string& bytes);

// A shell command line made from a template in which {} stands for the
// program, {out} and {err} for the files that catch its output and errors.
// {} runs the program under the command in POSNEG_E2E_WRAPPER, if set.
std::string command_line(const std::string& line);

// How long one run of the program may take, in seconds: far above a run's
// normal time (a tenth of a second), so that only a program that loops
// meets it; times POSNEG_E2E_SLOWDOWN where a preset runs the program
// slower, as under valgrind.
int run_bound_seconds();

// Runs a template (see command_line) and collects what the program wrote.
// A run that passes its bound is ended, and its test stops there, failed
// as timed out. A run known to be long (millions of writes) is given a
// longer bound.
outcome run(const std::string& line = "{} > {out} 2> {err}", int bound_seconds = run_bound_seconds());

// Text as the program writes it: on Windows, text mode ends lines in CR LF.
std::string as_output(const std::string& text);

#ifndef _WIN32
// A shell command that runs command, ended once it passes the bound.
std::string bounded(const std::string& command, int bound_seconds = run_bound_seconds());
#endif

} // namespace e2e
