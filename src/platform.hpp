// platform: every call the program makes on its system, the one seam between
// the portable code and the platform, through which the tests inject faults.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string_view>

// The longest message the program says, in bytes.
inline constexpr std::size_t longest_message = 64;

// What a console made of a message line.
enum class console_outcome { not_a_console, shown, failed };

// The calls, each as the C runtime reports failure: -1 (or nullptr) with
// errno set. The program makes every call through one of these, so that a
// test can put in its own and make any of them fail.
struct platform {
    // Opens the file at path to be read as a file; a directory is refused.
    int (*open_input)(const char* path);
    // Reads up to n bytes: how many came, 0 at the end of the file, -1 on an
    // error (EINTR: interrupted, to be tried again).
    std::ptrdiff_t (*read)(int fd, void* p, std::size_t n);
    // Writes up to n bytes: how many went, -1 on an error (EINTR as above).
    std::ptrdiff_t (*write)(int fd, const void* p, std::size_t n);
    // Closes a descriptor; 0, or -1 on an error.
    int (*close)(int fd);
    // Shows msg (UTF-8, at most longest_message bytes) as a line of its own
    // on the console that fd writes to, if it is one: a console shows text,
    // where a file holds bytes.
    console_outcome (*say_on_console)(int fd, std::string_view msg);
    // Resizes a block of memory as std::realloc does (nullptr: a new one);
    // nullptr when memory runs out. Blocks are freed with std::free.
    void* (*resize)(void* p, std::size_t n);
};

// The system the program runs on; each platform's build defines it.
extern const platform system_platform;

// Memory is the C runtime's on every platform.
inline void* system_resize(void* p, std::size_t n)
{
    return std::realloc(p, n);
}
