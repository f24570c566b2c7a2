// e2e_support: runs the built program against fixtures at the path it reads,
// and states what its report must be.
#include "e2e_support.hpp"

#include "e2e_paths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace e2e {

const fs::path work = fs::path(input).parent_path();
// Outside work, which a test may remove.
const std::string out_file = (fs::current_path() / "e2e-stdout").string();
const std::string err_file = (fs::current_path() / "e2e-stderr").string();

std::string slurp(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::string in_quotes(const std::string& s)
{
    return '"' + s + '"';
}

void write_input(const std::string& bytes)
{
    fs::remove_all(input);
    fs::create_directories(work);
    std::ofstream f(input, std::ios::binary);
    f << bytes;
}

namespace {

// The program as the shell names it: under Wine, a path on Windows's Z: drive.
std::string program_path()
{
    std::string path = program;
#ifdef _WIN32
    if (path.front() == '/') {
        path.insert(0, "Z:");
    }
    std::replace(path.begin(), path.end(), '/', '\\');
#endif
    return path;
}

} // namespace

std::string command_line(const std::string& line)
{
    // A checker to run the program under, valgrind say, when one is given.
    const char* const wrapper = std::getenv("POSNEG_E2E_WRAPPER");
    const std::pair<std::string, std::string> fields[] = {
        {"{}", (wrapper != nullptr ? std::string(wrapper) + ' ' : "") + in_quotes(program_path())},
        {"{out}", in_quotes(out_file)},
        {"{err}", in_quotes(err_file)},
    };
    std::string command;
    for (std::size_t at = 0; at < line.size();) {
        const auto field = std::find_if(std::begin(fields), std::end(fields), [&](const auto& f) {
            return line.compare(at, f.first.size(), f.first) == 0;
        });
        if (field != std::end(fields)) {
            command += field->second;
            at += field->first.size();
        } else {
            command += line[at++];
        }
    }
#ifdef _WIN32
    // cmd /c drops the first and the last quote of a line that starts with one.
    command = in_quotes(command);
#endif
    return command;
}

#ifndef _WIN32
std::string in_single_quotes(const std::string& s)
{
    std::string quoted = "'";
    for (const char c : s) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string bounded(const std::string& command, int bound_seconds)
{
    return "timeout -k 5 " + std::to_string(bound_seconds) + " sh -c " + in_single_quotes(command);
}
#endif

int run_bound_seconds()
{
    const char* const slowdown = std::getenv("POSNEG_E2E_SLOWDOWN");
    return 10 * (slowdown != nullptr ? std::max(1, std::atoi(slowdown)) : 1);
}

outcome run(const std::string& line, [[maybe_unused]] int bound_seconds)
{
    fs::remove(out_file);
    fs::remove(err_file);
#ifdef _WIN32
    // The test's own timeout bounds a run under Wine; the prefix's cleanup
    // ends whatever is left.
    const int status = std::system(command_line(line).c_str());
#else
    const int raw = std::system(bounded(command_line(line), bound_seconds).c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    // timeout's own statuses: the run was ended, with TERM or then KILL. The
    // test goes no further: its other runs would most likely loop too.
    if (status == 124 || status == 137) {
        throw std::runtime_error("timed out after " + std::to_string(bound_seconds) + " s: " + line);
    }
#endif
    return {slurp(out_file), slurp(err_file), status};
}

std::string as_output(const std::string& text)
{
#ifdef _WIN32
    std::string crlf;
    for (const char c : text) {
        crlf += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return crlf;
#else
    return text;
#endif
}

} // namespace e2e
