// platform_test: the system's own calls, where the program relies on how they fail.
#include "platform.hpp"

#include <gtest/gtest.h>

#include <cerrno>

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
