// e2e_support: runs the built program against fixtures at the path it reads.
#include "e2e_support.hpp"

#include "e2e_paths.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#ifdef _WIN32
#include <algorithm>
#include <cwchar>
#include <iostream>
#include <regex>
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace e2e {

const fs::path input_file = input;
const fs::path work = input_file.parent_path();

namespace {

// The files that catch the program's output, in the folder the tests run
// in, outside work, which a test may remove.
const fs::path out_file = fs::current_path() / "e2e-stdout";
const fs::path err_file = fs::current_path() / "e2e-stderr";

std::string slurp(const fs::path& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::runtime_error timed_out()
{
    return std::runtime_error("the program ran past " + std::to_string(run_bound_seconds()) + " s");
}

} // namespace

void write_input(const std::string& bytes)
{
    fs::remove_all(input_file);
    fs::create_directories(work);
    std::ofstream f(input_file, std::ios::binary);
    f << bytes;
}

int run_bound_seconds()
{
    const char* const slowdown = std::getenv("POSNEG_E2E_SLOWDOWN");
    return 2 * (slowdown != nullptr ? std::max(1, std::atoi(slowdown)) : 1);
}

#ifdef _WIN32

namespace {

// A handle the program inherits: a file made anew.
HANDLE inherited_file(const fs::path& path)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The environment of the test, with Wine's error channel on and its
// channel of unimplemented calls off, as a block for CreateProcessW.
std::wstring environment_with_wine_errors()
{
    std::wstring block;
    wchar_t* const strings = GetEnvironmentStringsW();
    for (const wchar_t* p = strings; *p != L'\0'; p += std::wcslen(p) + 1) {
        if (std::wcsncmp(p, L"WINEDEBUG=", 10) != 0) {
            block.append(p).push_back(L'\0');
        }
    }
    FreeEnvironmentStringsW(strings);
    block.append(L"WINEDEBUG=fixme-all").push_back(L'\0');
    return block;
}

// What the program wrote on standard error, and apart from it the lines
// that Wine wrote there: those of its debug channels, "0044:err:..." or,
// before a thread is made, "err:...", and those of its loader, "wine: ...".
struct standard_error {
    std::string program;
    std::string wine;
};

standard_error split_errors(const std::string& err)
{
    static const std::regex wine_line("^(([0-9a-f]+:)?(err|warn|fixme|trace):|wine: ).*\n?");
    standard_error split;
    for (std::size_t at = 0; at < err.size();) {
        const std::size_t end = std::min(err.find('\n', at), err.size() - 1) + 1;
        const std::string line = err.substr(at, end - at);
        (std::regex_match(line, wine_line) ? split.wine : split.program) += line;
        at = end;
    }
    return split;
}

struct run_seen {
    outcome program;
    std::string wine;
};

run_seen run_once(const launch& how);

} // namespace

// Wine's lines are printed. Where Wine could not start the program (it
// said exactly that it failed to map the shared user data, and the
// program wrote nothing), the run is made once more, and says so.
outcome run(const launch& how)
{
    for (bool again = false;; again = true) {
        const run_seen seen = run_once(how);
        if (!seen.wine.empty()) {
            std::cout << "Wine said on the program's standard error:\n" << seen.wine << std::flush;
        }
        const bool not_started = seen.program.status != 0 && seen.program.out.empty() &&
                                 seen.program.err.empty() &&
                                 std::count(seen.wine.begin(), seen.wine.end(), '\n') == 1 &&
                                 seen.wine.find("failed to map the shared user data") != std::string::npos;
        if (!not_started || again) {
            return seen.program;
        }
        std::cout << "Wine could not start the program; starting it once more\n" << std::flush;
    }
}

namespace {

run_seen run_once(const launch& how)
{
    if (how.out != output_to::file && how.out != output_to::null_device && how.out != output_to::pipe &&
        how.out != output_to::reader_gone) {
        throw std::logic_error(
            "only a file, the null device or a pipe, read or gone, for standard output here");
    }
    // Under Wine, the program is on Windows's Z: drive. Its path and
    // arguments go by their UTF-16 names, whatever letters they hold.
    std::wstring path = fs::path(program).wstring();
    if (path.front() == L'/') {
        path.insert(0, L"Z:");
    }
    std::replace(path.begin(), path.end(), L'/', L'\\');
    std::wstring command_line = L'"' + path + L'"';
    for (const std::string& argument : how.arguments) {
        command_line += L" \"" + fs::path(argument).wstring() + L'"';
    }

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE reader = nullptr;
    HANDLE out = nullptr;
    if (how.out == output_to::reader_gone || how.out == output_to::pipe) {
        CreatePipe(&reader, &out, &inherit, 0);
        SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);
    } else if (how.out == output_to::null_device) {
        out = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    } else {
        out = inherited_file(out_file);
    }
    const HANDLE err = inherited_file(err_file);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    std::wstring environment = environment_with_wine_errors();
    const BOOL started =
        CreateProcessW(path.c_str(), command_line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                       environment.data(), nullptr, &startup, &process);
    CloseHandle(out);
    CloseHandle(err);
    if (started == 0) {
        throw std::runtime_error("cannot start " + fs::path(path).string());
    }
    // A pipe is read to its end, which comes once the program has ended.
    std::string piped;
    std::thread read_pipe;
    if (how.out == output_to::pipe) {
        read_pipe = std::thread([&] {
            char block[4096];
            DWORD got = 0;
            while (ReadFile(reader, block, sizeof block, &got, nullptr) != 0 && got > 0) {
                piped.append(block, got);
            }
        });
    } else if (reader != nullptr) {
        // The reader is gone before the program writes.
        CloseHandle(reader);
    }
    const DWORD waited =
        WaitForSingleObject(process.hProcess, 1000 * static_cast<DWORD>(run_bound_seconds()));
    if (waited != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
    }
    if (read_pipe.joinable()) {
        read_pipe.join();
        CloseHandle(reader);
    }
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    if (waited != WAIT_OBJECT_0) {
        throw timed_out();
    }
    const standard_error errors = split_errors(slurp(err_file));
    return {{how.out == output_to::file ? slurp(out_file) : piped, errors.program, static_cast<int>(status)},
            errors.wine};
}

} // namespace

std::string as_output(const std::string& text)
{
    std::string crlf;
    for (const char c : text) {
        crlf += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return crlf;
}

#else

namespace {

// Starts the program with these descriptors for its standard output and
// error (-1: none).
int spawn(const launch& how, int out, int err)
{
    std::vector<std::string> words;
    if (const char* const wrapper = std::getenv("POSNEG_E2E_WRAPPER")) {
        std::istringstream split(wrapper);
        for (std::string word; split >> word;) {
            words.push_back(word);
        }
    }
    words.insert(words.end(), how.run_under.begin(), how.run_under.end());
    words.push_back(fs::path(program).string());
    words.insert(words.end(), how.arguments.begin(), how.arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (how.input_closed) {
        posix_spawn_file_actions_addclose(&actions, 0);
    } else if (how.out == output_to::terminal) {
        posix_spawn_file_actions_adddup2(&actions, out, 0);
    }
    if (out < 0) {
        posix_spawn_file_actions_addclose(&actions, 1);
    } else {
        posix_spawn_file_actions_adddup2(&actions, out, 1);
    }
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    // SIGPIPE as the test asks: an ignored signal stays ignored in the
    // program, a default one is set anew there.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &pipe_signal);
    posix_spawnattr_setflags(&attributes, how.sigpipe_ignored ? 0 : POSIX_SPAWN_SETSIGDEF);
    const auto before = std::signal(SIGPIPE, how.sigpipe_ignored ? SIG_IGN : SIG_DFL);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    (void)std::signal(SIGPIPE, before);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::runtime_error("cannot start " + words.front());
    }
    return pid;
}

int file_for_writing(const std::string& path)
{
    return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// A new terminal: its controller, and the terminal's own end, which passes
// bytes on as they are. Returns false when none can be had.
bool new_terminal(int& controller, int& terminal)
{
    controller = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (controller < 0 || grantpt(controller) != 0 || unlockpt(controller) != 0) {
        return false;
    }
    terminal = open(ptsname(controller), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios mode{};
    if (terminal < 0 || tcgetattr(terminal, &mode) != 0) {
        return false;
    }
    cfmakeraw(&mode);
    return tcsetattr(terminal, TCSANOW, &mode) == 0;
}

// All that a terminal or a pipe is given, until no process holds it open.
std::string shown_on(int controller)
{
    std::string shown;
    pollfd p{controller, POLLIN, 0};
    char block[4096];
    while (poll(&p, 1, 1000 * run_bound_seconds()) == 1) {
        const ssize_t got = read(controller, block, sizeof block);
        if (got <= 0) {
            break;
        }
        shown.append(block, static_cast<std::size_t>(got));
    }
    return shown;
}

} // namespace

int start(int out, const launch& how)
{
    return spawn(how, out, 2);
}

int finish(int pid)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(run_bound_seconds());
    int raw = 0;
    while (waitpid(pid, &raw, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &raw, 0);
            throw timed_out();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

outcome run(const launch& how)
{
    int out = -1;
    int reader = -1;
    switch (how.out) {
    case output_to::file:
        out = file_for_writing(out_file);
        break;
    case output_to::null_device:
        out = open("/dev/null", O_WRONLY | O_CLOEXEC);
        break;
    case output_to::closed:
        break;
    case output_to::full_device:
        out = open("/dev/full", O_WRONLY | O_CLOEXEC);
        break;
    case output_to::terminal:
        if (!new_terminal(reader, out)) {
            throw std::runtime_error("no terminal");
        }
        break;
    case output_to::pipe:
    case output_to::reader_gone: {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            throw std::runtime_error("no pipe");
        }
        reader = ends[0];
        out = ends[1];
        break;
    }
    }
    int err = -1;
    int err_reader = -1;
    if (!how.err_to_terminal) {
        err = file_for_writing(err_file);
    } else if (!new_terminal(err_reader, err)) {
        throw std::runtime_error("no terminal");
    }
    const int pid = spawn(how, out, err);
    close(err);
    if (out >= 0) {
        close(out);
    }
    const std::string err_shown = how.err_to_terminal ? shown_on(err_reader) : "";
    if (err_reader >= 0) {
        close(err_reader);
    }
    std::string shown;
    if (how.out == output_to::terminal || how.out == output_to::pipe) {
        shown = shown_on(reader);
        close(reader);
    } else if (reader >= 0) {
        // One byte, then the reader goes while the program still writes.
        pollfd p{reader, POLLIN, 0};
        char byte = 0;
        if (poll(&p, 1, 1000 * run_bound_seconds()) == 1) {
            // Whether the byte came or not, the reader goes.
            const ssize_t got = read(reader, &byte, 1);
            (void)got;
        }
        close(reader);
    }
    const int status = finish(pid);
    return {how.out == output_to::file ? slurp(out_file) : shown,
            how.err_to_terminal ? err_shown : slurp(err_file), status};
}

std::string as_output(const std::string& text)
{
    return text;
}

#endif

} // namespace e2e
