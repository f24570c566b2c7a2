// platform_test: the system's own calls, where the program relies on how they fail.
#include "platform.hpp"
#include "reference.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>
#endif
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A path as the system's calls take it, and as a person reads it.
const posneg::path_char* system_name(const fs::path& path)
{
    return path.c_str();
}
std::string readable(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// A row's detail where it is the system's own words, not known here.
const std::string system_words = "(the system's words)";

// Why the input does not open, as the system says it: the first folder
// that is not there, or is a file, named; a missing file; a folder in the
// file's place. On Linux, a folder on the way that may not be entered,
// named, and a file that may not be read, unless the tests run as root,
// who enters and reads any; on Windows, a file that another program holds
// locked, and a drive that does not exist. Any other error, as a loop of
// links, is said in the system's own words.
TEST(Platform, WhyTheInputDoesNotOpen)
{
    const fs::path scratch = fs::absolute("why-not-open");
    fs::remove_all(scratch);
    fs::create_directories(scratch / "folder" / "Rivuld.txt");
    std::ofstream(scratch / "file") << "1\n";
    struct row {
        std::string name;
        fs::path path;
        posneg::open_error error;
        std::string detail;
    };
    std::vector<row> rows = {
        {"missing folders", scratch / "gone" / "deeper" / "Rivuld.txt", posneg::open_error::no_folder,
         readable(scratch / "gone")},
        {"missing file", scratch / "folder" / "other.txt", posneg::open_error::no_file, ""},
        {"a folder", scratch / "folder" / "Rivuld.txt", posneg::open_error::is_folder, ""},
        {"a file on the way", scratch / "file" / "deeper" / "Rivuld.txt", posneg::open_error::file_on_the_way,
         readable(scratch / "file")},
    };
#ifdef _WIN32
    // A drive letter that names no drive, from the last.
    const DWORD drives = GetLogicalDrives();
    char letter = 'Z';
    while (letter > 'D' && (drives & (1U << (letter - 'A'))) != 0) {
        --letter;
    }
    const std::string drive = std::string(1, letter) + ":";
    rows.push_back(
        {"no drive", fs::path(drive + "\\Pelmorand\\Rivuld.txt"), posneg::open_error::no_drive, drive});
    const fs::path held = scratch / "held.txt";
    std::ofstream(held) << "1\n";
    const int holder = _wsopen(held.c_str(), _O_RDONLY, _SH_DENYRW);
    ASSERT_GE(holder, 0);
    rows.push_back({"locked", held, posneg::open_error::locked, ""});
    // A name that Windows refuses: the system's own words, whatever its language.
    rows.push_back({"an invalid name", scratch / "a|b.txt", posneg::open_error::other, system_words});
#else
    fs::create_symlink("loop", scratch / "loop");
    rows.push_back({"a loop of links on the way", scratch / "loop" / "Rivuld.txt", posneg::open_error::other,
                    std::strerror(ELOOP)});
    const fs::path unreadable = scratch / "unreadable.txt";
    std::ofstream(unreadable) << "1\n";
    fs::permissions(unreadable, fs::perms::none);
    const fs::path closed = scratch / "closed";
    fs::create_directories(closed / "inside");
    std::ofstream(closed / "Rivuld.txt") << "1\n";
    fs::permissions(closed, fs::perms::owner_read);
    if (geteuid() != 0) {
        rows.push_back({"no permission", unreadable, posneg::open_error::not_allowed, ""});
        for (const char* below : {"Rivuld.txt", "missing.txt", "inside/Rivuld.txt"}) {
            rows.push_back({"a folder that may not be entered, then " + std::string(below), closed / below,
                            posneg::open_error::folder_not_allowed, readable(closed)});
        }
    }
#endif
    posneg::platform os = posneg::system_platform;
    for (const row& r : rows) {
        posneg::open_failure why;
        const int fd = os.open_input(os, system_name(r.path), why);
        EXPECT_EQ(fd, -1) << r.name;
        EXPECT_EQ(why.error, r.error) << r.name;
        const std::string detail = why.detail;
        if (r.detail == system_words) {
            EXPECT_TRUE(!detail.empty() && detail.find_first_of("\r\n") == std::string::npos &&
                        detail.back() != ' ')
                << r.name << ": \"" << detail << '"';
        } else {
            EXPECT_EQ(detail, r.detail) << r.name;
        }
        if (fd >= 0) {
            (void)os.close(os, fd);
        }
    }
#ifdef _WIN32
    (void)_close(holder);
#else
    fs::permissions(closed, fs::perms::owner_all);
    if (geteuid() == 0) {
        std::cout << "[ NOTE ] run as root, who enters any folder and reads any file: "
                     "the cases without permission not tried\n";
    }
#endif
    fs::remove_all(scratch);
}

#ifdef _WIN32
// The tests' reference reads CR LF and Ctrl-Z as the C runtime's text mode
// does, through a stream opened without std::ios::binary.
TEST(Platform, TextModeAsTheCRuntimeReadsIt)
{
    const std::filesystem::path path = std::filesystem::current_path() / "text-mode.txt";
    for (const std::string text : {"1 2\r\n-3\r\n", "5\r-4\r\n", "5\0326\r\n", "5\r\n\0326\r\n"}) {
        std::ofstream(path, std::ios::binary) << text;
        std::ifstream f(path);
        const std::string read{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        EXPECT_EQ(read, as_text_mode(text)) << ::testing::PrintToString(text);
    }
    std::filesystem::remove(path);
}

// Only a console shows text. On a file or a pipe, show fails, whether the
// text is UTF-8 or not: the program then says that output failed.
TEST(Platform, ShowOnlyOnAConsole)
{
    posneg::platform os = posneg::system_platform;
    const int fd =
        _open("not-a-console.txt", _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(os.is_console(os, fd));
    EXPECT_FALSE(os.show(os, fd, "5 \xC3\xB5un", 7)) << "UTF-8";
    EXPECT_FALSE(os.show(os, fd, "5 \xF5un", 6)) << "ANSI";
    (void)_close(fd);
    std::filesystem::remove("not-a-console.txt");
}

#else
// A terminal takes bytes as they are: on a terminal that is standard input,
// with Enter typed, the console's calls show nothing on it, and no key
// typed is read or dropped.
TEST(Platform, NoConsoleOnATerminal)
{
    const int controller = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(controller, 0);
    ASSERT_EQ(grantpt(controller), 0);
    ASSERT_EQ(unlockpt(controller), 0);
    const int terminal = open(ptsname(controller), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    // The terminal does not echo: all the controller reads, the program wrote.
    termios mode{};
    ASSERT_EQ(tcgetattr(terminal, &mode), 0);
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ASSERT_EQ(tcsetattr(terminal, TCSANOW, &mode), 0);
    ASSERT_EQ(write(controller, "\n", 1), 1) << "Enter typed";
    const int standard_input = dup(0);
    ASSERT_EQ(dup2(terminal, 0), 0);
    posneg::platform os = posneg::system_platform;
    (void)os.show(os, terminal, "5 \xC3\xB5un", 7);
    os.drop_typed_keys(os);
    (void)os.wait_for_enter(os);
    (void)dup2(standard_input, 0);
    (void)close(standard_input);
    pollfd shown{controller, POLLIN, 0};
    EXPECT_EQ(poll(&shown, 1, 0), 0) << "the terminal was given bytes";
    pollfd typed{terminal, POLLIN, 0};
    EXPECT_EQ(poll(&typed, 1, 1000), 1) << "the Enter typed is gone";
    (void)close(terminal);
    (void)close(controller);
}
#endif
