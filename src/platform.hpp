// platform: every call the program makes on its system, the one seam between
// the portable code and the platform, through which the tests inject faults.
#pragma once

#include "messages.hpp"

#include <cstddef>
#include <cstdlib>

namespace posneg {

// What a console made of a message line.
enum class console_outcome { not_a_console, shown, failed };

// The program makes every call through one of these, each handed the
// platform it was called through, so that a test's platform keeps its own
// state, and can make any call fail. Each says below how it fails.
struct platform {
    // Opens the file at path to be read as a file; -1 with errno set when it
    // cannot, as for a directory.
    int (*open_input)(platform& os, const char* path);
    // Reads up to n bytes: how many came, 0 at the end of the file, -1 with
    // errno set on an error (EINTR: interrupted, to be tried again).
    std::ptrdiff_t (*read)(platform& os, int fd, void* p, std::size_t n);
    // Writes up to n bytes: how many went, -1 with errno set on an error
    // (EINTR as above).
    std::ptrdiff_t (*write)(platform& os, int fd, const void* p, std::size_t n);
    // Closes a descriptor, the input's or standard output; 0, or -1 with
    // errno set on an error (EBADF: the descriptor was not open).
    int (*close)(platform& os, int fd);
    // Shows the message as a line of its own on the console that fd writes
    // to, if it is one: a console shows text, where a file holds bytes.
    console_outcome (*say_on_console)(platform& os, int fd, message m);
    // Resizes a block of memory as std::realloc does (nullptr: a new one);
    // nullptr when memory runs out.
    void* (*resize)(platform& os, void* p, std::size_t n);
    // Releases a block that resize gave; it cannot fail.
    void (*release)(platform& os, void* p);
};

// The system the program runs on; each platform's build defines it.
extern const platform system_platform;

// Memory is the C runtime's on every platform.
inline void* c_runtime_resize(platform& /*os*/, void* p, std::size_t n)
{
    return std::realloc(p, n);
}

inline void c_runtime_release(platform& /*os*/, void* p)
{
    std::free(p);
}

} // namespace posneg
