// platform_test: the system's own calls, where the program relies on how they fail.
#include "platform.hpp"
#include "reference.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>
#endif
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A directory is no file to read: it does not open, and errno says why.
TEST(Platform, DirectoryDoesNotOpen)
{
    posneg::platform os = posneg::system_platform;
    const posneg::path_char here[] = {'.', '\0'};
    errno = 0;
    const int fd = os.open_input(os, here);
    const int error = errno;
    EXPECT_EQ(fd, -1);
    EXPECT_NE(error, 0) << "errno after opening a directory";
    if (fd >= 0) {
        (void)os.close(os, fd);
    }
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
