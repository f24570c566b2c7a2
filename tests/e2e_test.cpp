// End-to-end tests: the program run as a process against fixture files at
// the path it reads, for what only a process shows: its
// exit statuses, its output to files, pipes, sockets and devices, and the
// signals it meets. Its output, error output and status are checked whole.
// Its output to a console is tests/wine-console's. Under Wine the program
// is the one that ships, at its fixed path; natively it is a second build of
// the same sources, fixed to a path in the build tree.
#include "e2e_paths.hpp"
#include "e2e_support.hpp"
#include "same_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <cwchar>
#include <windows.h>
#endif

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace e2e;
using namespace std::string_literals;

namespace {

using message::cannot_open;
using message::cannot_write;

// Windows reads a text file as its text mode does.
#ifdef _WIN32
constexpr bool text_mode = true;
#else
constexpr bool text_mode = false;
#endif

// The report, with the line ends the platform's text mode writes. A file
// as Notepad saves it, lines in CR LF, and one as PowerShell saves it,
// UTF-16 with a mark: on Windows each reads as its lines, elsewhere the
// CR stays in the line.
TEST(Program, Reports)
{
    const std::string text = "3 5 8\n\n-2 4 x 9\n" + generated_input(300, 1);
    const std::string crlf = "3 5 8\r\n-2 \xC3\xB5 4\r\n";
    for (const std::string& file : {text, crlf, utf16_file(crlf, false)}) {
        write_input(file);
        const outcome r = run();
        EXPECT_TRUE(same_text(r.out, as_output(expected_report(text_of_file(file, text_mode)))))
            << "the file that begins " << ::testing::PrintToString(file.substr(0, 20));
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
    }

    write_input("");
    const outcome empty = run();
    EXPECT_EQ(empty.out, "");
    EXPECT_EQ(empty.err, "");
    EXPECT_EQ(empty.status, 0);
}

// A UTF-16 file's bytes are its letters, not controls: a unit that holds a
// Ctrl-Z (1A), a CR (0D) or an LF (0A) byte, and a CR LF pair inside a unit
// or across two, first in the file, inside a line and last. Its report is
// that of its text. In UTF-8, a Ctrl-Z still ends the text on Windows.
TEST(Program, Utf16BytesAreLetters)
{
    // U+0D15 U+010A: its LE bytes hold 0D 0A; U+010D U+0A15: its BE bytes do.
    const std::u32string letters[] = {U"\u041A", U"\u1A0A",       U"\u0D0A",
                                      U"\u0A0F", U"\u0D15\u010A", U"\u010D\u0A15"};
    for (const std::u32string& letter : letters) {
        std::string l;
        for (const char32_t c : letter) {
            append_utf8(l, c);
        }
        std::string text = l;
        text.append(" 5 7\n-1 ").append(l).append(" -2\n3 4 ").append(l);
        for (const bool big_endian : {false, true}) {
            const std::string file = utf16_file(text, big_endian);
            write_input(file);
            const outcome r = run();
            EXPECT_EQ(r.out, as_output(expected_report(text))) << ::testing::PrintToString(file);
            EXPECT_EQ(r.err, "") << ::testing::PrintToString(file);
            EXPECT_EQ(r.status, 0) << ::testing::PrintToString(file);
        }
    }
    const std::string ctrl_z = "5 6\x1A 7\n8\n";
    write_input(ctrl_z);
    const outcome r = run();
    EXPECT_EQ(r.out, as_output(expected_report(text_of_file(ctrl_z, text_mode))));
    EXPECT_EQ(r.status, 0);
}

// Output that is no console gets the report's bytes, a line with letters
// too: a file, the null device and a pipe.
TEST(Program, OutputThatIsNoConsole)
{
    const std::string text = "5 \xC3\xB5un 7\n-1 \xF5\n";
    write_input(text);
    const std::string report = as_output(expected_report(text));
    const struct {
        const char* name;
        output_to out;
        std::string expected;
    } rows[] = {
        {"a file", output_to::file, report},
        {"the null device", output_to::null_device, ""},
        {"a pipe", output_to::pipe, report},
    };
    for (const auto& row : rows) {
        const outcome r = run({.out = row.out});
        EXPECT_EQ(r.out, row.expected) << row.name;
        EXPECT_EQ(r.err, "") << row.name;
        EXPECT_EQ(r.status, 0) << row.name;
    }
}

TEST(Program, ArgumentsAreIgnored)
{
    write_input("1 2\n");
    const outcome r = run({.arguments = {"other.txt", "-x"}});
    EXPECT_EQ(r.out, as_output("1 2\n1\n2\nPOSNEG=1\n"));
    EXPECT_EQ(r.status, 0);
}

// A folder that a test may remove: not a drive's root, nor a folder on C:,
// where the Wine prefix keeps its own.
bool tests_own(const fs::path& folder)
{
    const std::string drive = folder.root_name().string();
    return folder.has_relative_path() && drive != "C:" && drive != "c:";
}

TEST(Program, CannotOpen)
{
    const struct {
        const char* name;
        bool possible; // whether the tests may do this here
        void (*make)();
    } cases[] = {
        {"missing file", true,
         [] {
             fs::remove_all(input_file);
             fs::create_directories(work);
         }},
        {"missing folder", tests_own(work), [] { fs::remove_all(work); }},
        {"directory", true, [] { fs::create_directories(input_file); }},
    };
    for (const auto& c : cases) {
        if (!c.possible) {
            continue;
        }
        c.make();
        const outcome r = run();
        EXPECT_EQ(r.out, as_output(cannot_open)) << c.name;
        EXPECT_EQ(r.err, "") << c.name;
        EXPECT_EQ(r.status, 1) << c.name;
    }
    fs::remove_all(input_file);
}

#ifdef _WIN32

// The text of a UTF-8 literal as Windows's own strings hold it.
std::wstring wide(const char8_t* text)
{
    return fs::path(text).wstring();
}

// A version's four numbers as Windows holds them: those it leaves out are 0.
std::array<DWORD, 4> version_numbers(const char8_t* version)
{
    std::array<DWORD, 4> numbers{};
    std::istringstream in(reinterpret_cast<const char*>(version));
    for (DWORD& number : numbers) {
        if (!(in >> number)) {
            break;
        }
        in.ignore(1);
    }
    return numbers;
}

// The details that Properties shows: each value of each program's version
// resource, read back as Explorer reads it, through its translation.
TEST(Windows, Details)
{
    for (const program_details& row : details) {
        const std::wstring exe = fs::path(row.program).wstring();
        const std::string named = fs::path(row.program).filename().string();
        DWORD handle = 0;
        const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &handle);
        ASSERT_GT(size, 0U) << named << " carries no version resource";
        std::vector<char> info(size);
        ASSERT_NE(GetFileVersionInfoW(exe.c_str(), 0, size, info.data()), 0) << named;

        void* value = nullptr;
        UINT length = 0;
        ASSERT_NE(VerQueryValueW(info.data(), L"\\", &value, &length), 0) << named;
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        const std::array<DWORD, 4> numbers = version_numbers(row.version);
        const DWORD high = numbers[0] << 16 | numbers[1];
        const DWORD low = numbers[2] << 16 | numbers[3];
        EXPECT_EQ(fixed->dwFileVersionMS, high) << named;
        EXPECT_EQ(fixed->dwFileVersionLS, low) << named;
        EXPECT_EQ(fixed->dwProductVersionMS, high) << named;
        EXPECT_EQ(fixed->dwProductVersionLS, low) << named;

        ASSERT_NE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &value, &length), 0) << named;
        ASSERT_GE(length, 4U) << named;
        const auto* translation = static_cast<const WORD*>(value);
        wchar_t block[64];
        swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
        const struct {
            const wchar_t* name;
            const char8_t* expected;
        } strings[] = {
            {L"FileDescription", row.description},
            {L"FileVersion", row.version},
            {L"LegalCopyright", row.copyright},
            {L"OriginalFilename", u8"posneg.exe"},
            {L"ProductName", name},
            {L"ProductVersion", row.version},
        };
        for (const auto& s : strings) {
            const std::wstring path = block + std::wstring(s.name);
            ASSERT_NE(VerQueryValueW(info.data(), path.c_str(), &value, &length), 0)
                << named << ": " << fs::path(path).string();
            EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(value)), wide(s.expected))
                << named << ": " << fs::path(path).string();
        }
    }
}

// A reader that closes the pipe before the report is written: the program
// says so on standard error and fails.
TEST(Windows, ReaderGone)
{
    write_input(generated_input(20000, 2));
    const outcome r = run({.out = output_to::reader_gone});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, as_output(cannot_write));
}

#else

class Unix : public ::testing::Test {
protected:
    // A run that ignored SIGPIPE would pass that on to the program.
    void SetUp() override { ASSERT_NE(std::signal(SIGPIPE, SIG_DFL), SIG_ERR); }
};

TEST_F(Unix, OutputThatCannotBeWritten)
{
    write_input(generated_input(20000, 2));
    const struct {
        const char* name;
        launch how;
    } cases[] = {
        {"full disk", {.out = output_to::full_device}},
        {"closed output", {.out = output_to::closed}},
        {"reader gone, SIGPIPE ignored", {.out = output_to::reader_gone, .sigpipe_ignored = true}},
    };
    for (const auto& c : cases) {
        const outcome r = run(c.how);
        EXPECT_EQ(r.err, cannot_write) << c.name;
        EXPECT_EQ(r.status, 1) << c.name;
    }
}

// A standard output that was never open lost nothing when there was
// nothing to write: the run is complete.
TEST_F(Unix, NoOutputAndNothingToWrite)
{
    write_input("");
    const outcome r = run({.out = output_to::closed});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// With standard input closed, the input may open as descriptor 0: still a
// file to report, or a directory to refuse.
TEST_F(Unix, StandardInputClosed)
{
    write_input("3 5 8\n-2 4\n");
    const outcome file = run({.input_closed = true});
    EXPECT_EQ(file.out, expected_report("3 5 8\n-2 4\n"));
    EXPECT_EQ(file.status, 0);

    fs::remove_all(input_file);
    fs::create_directories(input_file);
    const outcome directory = run({.input_closed = true});
    EXPECT_EQ(directory.out, cannot_open);
    EXPECT_EQ(directory.err, "");
    EXPECT_EQ(directory.status, 1);
    fs::remove_all(input_file);
}

// The input cannot be read for real: its permissions deny it. Root reads
// anything through two capabilities, so as root the program runs without
// them; it stays root, so that no folder above the build tree matters.
TEST_F(Unix, PermissionDenied)
{
    launch as_user;
    if (geteuid() == 0) {
        as_user.run_under = {"setpriv", "--bounding-set=-dac_override,-dac_read_search"};
    }
    const std::string text = "3 5 8\n-2 4\n";
    write_input(text);
    using fs::perms;
    fs::permissions(input_file, perms::owner_read);
    const outcome readable = run(as_user);
    ASSERT_EQ(readable.out, expected_report(text)) << "the control run, on an input the owner may read";

    fs::permissions(input_file, perms::none);
    const outcome denied = run(as_user);
    EXPECT_EQ(denied.out, cannot_open);
    EXPECT_EQ(denied.err, "");
    EXPECT_EQ(denied.status, 1);
    fs::permissions(input_file, perms::owner_read | perms::owner_write);
    fs::remove(input_file);
}

// When the input does not open, a standard error that is a terminal is
// told which file and why, a line for each reason: a missing folder, a
// missing file, a folder in the file's place, a file that may not be read,
// a folder on the way that may not be entered (as root, run without the
// capabilities that read and enter any), a file in a folder's place.
// Standard output gets only its message.
TEST_F(Unix, TerminalToldWhyTheInputDidNotOpen)
{
    launch on_terminal{.err_to_terminal = true};
    if (geteuid() == 0) {
        on_terminal.run_under = {"setpriv", "--bounding-set=-dac_override,-dac_read_search"};
    }
    const struct {
        const char* name;
        bool possible;
        void (*make)();
    } cases[] = {
        {"missing folder", tests_own(work), [] { fs::remove_all(work); }},
        {"missing file", true,
         [] {
             fs::remove_all(input_file);
             fs::create_directories(work);
         }},
        {"directory", true, [] { fs::create_directories(input_file); }},
        {"no permission", true,
         [] {
             fs::remove_all(input_file);
             write_input("1\n");
             fs::permissions(input_file, fs::perms::none);
         }},
        {"a folder that may not be entered", true, [] { fs::permissions(work, fs::perms::owner_read); }},
        {"a file on the way", tests_own(work),
         [] {
             fs::permissions(work, fs::perms::owner_all);
             fs::remove_all(work);
             std::ofstream(work) << "1\n";
         }},
    };
    std::vector<std::string> lines;
    for (const auto& c : cases) {
        if (!c.possible) {
            continue;
        }
        c.make();
        const outcome r = run(on_terminal);
        EXPECT_EQ(r.out, cannot_open) << c.name;
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_TRUE(r.err.starts_with(input_file.string() + ": ") && r.err.ends_with(".\n") &&
                    std::count(r.err.begin(), r.err.end(), '\n') == 1)
            << c.name << ": " << r.err;
        EXPECT_EQ(std::find(lines.begin(), lines.end(), r.err), lines.end())
            << c.name << " said as another: " << r.err;
        lines.push_back(r.err);
    }
    fs::permissions(work, fs::perms::owner_all);
    fs::remove_all(work);
    fs::create_directories(work);
}

// A terminal is given the report's bytes as they are, letters and bytes
// past UTF-8 alike, with nothing before or after: no text is converted,
// and no prompt asks for Enter, with standard input the terminal too.
TEST_F(Unix, TerminalGetsBytes)
{
    const std::string text = "5 \xC3\xB5un 7\n\xF5 -1\n";
    write_input(text);
    const outcome r = run({.out = output_to::terminal});
    EXPECT_EQ(r.out, expected_report(text));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST_F(Unix, ReaderGoneEndsQuietly)
{
    write_input(generated_input(20000, 3));
    const outcome r = run({.out = output_to::reader_gone});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 128 + SIGPIPE) << "killed by SIGPIPE";
}

// Every output line leaves in a write of its own, and nothing else does:
// standard output is a socket that keeps each write a message apart.
TEST_F(Unix, OneWritePerOutputLine)
{
    const std::string text = "3 5 8\n\n-2 4\n" + generated_input(50, 4);
    write_input(text);
    int sockets[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, sockets), 0);
    fcntl(sockets[0], F_SETFD, FD_CLOEXEC);
    const int pid = start(sockets[1]);
    close(sockets[1]);

    std::vector<std::string> written;
    pollfd p{sockets[0], POLLIN, 0};
    while (poll(&p, 1, 1000 * run_bound_seconds()) == 1) {
        char message[4096];
        const ssize_t n = recv(sockets[0], message, sizeof message, 0);
        if (n <= 0) {
            break;
        }
        written.emplace_back(message, static_cast<std::size_t>(n));
    }
    close(sockets[0]);
    EXPECT_EQ(finish(pid), 0);
    std::vector<std::string> expected;
    for (const std::string& line : lines_of(expected_report(text))) {
        expected.push_back(line + '\n');
    }
    EXPECT_EQ(written, expected) << "each write, one for each output line";
}

// Reads what the program writes until there is as much as expected, or
// nothing more comes for a while.
std::string read_report(int fd, std::size_t size)
{
    std::string got;
    pollfd p{fd, POLLIN, 0};
    while (got.size() < size && poll(&p, 1, 10000) == 1) {
        char chunk[4096];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0) {
            break;
        }
        got.append(chunk, static_cast<std::size_t>(n));
    }
    return got;
}

// With a FIFO for input, each line is reported whole before the next is
// written: the report is live.
TEST_F(Unix, LiveReportThroughFifo)
{
    fs::remove_all(input_file);
    fs::create_directories(work);
    ASSERT_EQ(mkfifo(input_file.c_str(), 0600), 0);
    int report[2];
    ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);
    const int pid = start(report[1]);
    close(report[1]);

    int fifo = -1;
    for (int tries = 0; fifo < 0 && tries < 1000; ++tries) {
        fifo = open(input_file.c_str(), O_WRONLY | O_NONBLOCK);
        if (fifo < 0) {
            usleep(10000);
        }
    }
    ASSERT_GE(fifo, 0) << "the program never opened its input";
    fcntl(fifo, F_SETFL, 0);

    // Each piece is one write; a line is reported once its newline comes,
    // however its text was split.
    std::string sent;
    std::size_t reported = 0;
    for (const std::string piece : {"3 5 8\n", "\n", "-2 -4\n", "7 ", "-", "1\n1", "2 3", "\n+4\n"}) {
        ASSERT_EQ(write(fifo, piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
        sent += piece;
        const std::string whole_lines = expected_report(sent.substr(0, sent.rfind('\n') + 1));
        EXPECT_EQ(read_report(report[0], whole_lines.size() - reported), whole_lines.substr(reported))
            << "after \"" << piece << '"';
        reported = whole_lines.size();
    }
    close(fifo);
    EXPECT_EQ(finish(pid), 0);
    close(report[0]);
    fs::remove(input_file);
}

#endif

} // namespace
