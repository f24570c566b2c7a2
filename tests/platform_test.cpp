// platform_test: the system's own calls, where the program relies on how they fail.
#include "platform.hpp"
#include "reference.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A directory is no file to read: it does not open, and errno says why.
TEST(Platform, DirectoryDoesNotOpen)
{
    posneg::platform os = posneg::system_platform;
    errno = 0;
    const int fd = os.open_input(os, ".");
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

// The path is UTF-8. A byte that is not, such as ä in Latin-1, names no
// file, even where the ANSI code page would read it as a file's name.
TEST(Platform, PathNotInUtf8DoesNotOpen)
{
    const std::filesystem::path latin = std::filesystem::current_path() / u8"\u00e4.txt";
    std::ofstream(latin) << "1\n";
    posneg::platform os = posneg::system_platform;
    errno = 0;
    const int fd = os.open_input(os, "\xE4.txt");
    const int error = errno;
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(error, EILSEQ) << "errno after opening a path that is not UTF-8";
    if (fd >= 0) {
        (void)os.close(os, fd);
    }
    std::filesystem::remove(latin);
}
#endif
