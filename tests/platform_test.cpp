// platform_test: the system's own calls, where the program relies on how they fail.
#include "platform.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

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
// Windows reads text files in text mode.
TEST(Platform, TextMode)
{
    EXPECT_TRUE(posneg::system_platform.text_mode);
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
#else
// A text file's bytes are its text. No descriptor is a console, even a
// terminal: a terminal takes bytes as they are. So the program never waits
// for Enter, and a caller that asks to show text or to wait is told no.
TEST(Platform, NoConsoles)
{
    posneg::platform os = posneg::system_platform;
    EXPECT_FALSE(os.text_mode);
    for (const int fd : {0, 1, 2}) {
        EXPECT_FALSE(os.is_console(os, fd)) << "descriptor " << fd;
    }
    EXPECT_FALSE(os.console_of_its_own(os));
    EXPECT_FALSE(os.show(os, 1, "x", 1));
    EXPECT_FALSE(os.wait_for_enter(os));
}
#endif
