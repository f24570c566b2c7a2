// platform: every call the program makes on its system. It is the one seam
// between the portable code and the system; tests put their own platform
// there to watch each call and to make any call fail.
#pragma once

#include "messages.hpp"

#include <cstddef>
#include <cstdlib>

namespace posneg {

// What a console did with a message line.
enum class console_outcome { not_a_console, shown, failed };

// The program makes every call through one of these. Each call is handed
// the platform it was made through, so that a test's platform can keep its
// own counts and faults. It is a struct of function pointers, not a class
// with virtual functions, so that a test can take some of the system's calls
// and replace the others one by one, with no subclass for each mix, and so
// that the system's platform is a constant table with no constructor. The
// comment on each call says how it fails.
struct platform {
    // Opens the file at path for reading. The path is UTF-8. Returns the
    // descriptor, or -1 with errno set; a directory does not open.
    int (*open_input)(platform& os, const char* path);
    // Reads up to n bytes. Returns how many came, 0 at the end of the file,
    // or -1 with errno set. EINTR means interrupted: try again.
    std::ptrdiff_t (*read)(platform& os, int fd, void* p, std::size_t n);
    // Writes up to n bytes. Returns how many went, or -1 with errno set.
    // EINTR means interrupted, as for read.
    std::ptrdiff_t (*write)(platform& os, int fd, const void* p, std::size_t n);
    // Closes the input's descriptor or standard output. Returns 0, or -1
    // with errno set. EBADF means the descriptor was not open.
    int (*close)(platform& os, int fd);
    // Shows the message as a line of its own when fd writes to a console.
    // A console shows text, so it gets the message as text; a file or a
    // pipe gets bytes through write instead.
    console_outcome (*say_on_console)(platform& os, int fd, message m);
    // Resizes a block of memory as std::realloc does; p nullptr asks for a
    // new block. Returns nullptr when memory runs out.
    void* (*resize)(platform& os, void* p, std::size_t n);
    // Releases a block that resize gave. It cannot fail.
    void (*release)(platform& os, void* p);
};

// The system the program runs on. Each platform's source file defines it.
extern const platform system_platform;

// Every platform takes its memory from the C runtime.
inline void* c_runtime_resize(platform& /*os*/, void* p, std::size_t n)
{
    return std::realloc(p, n);
}

inline void c_runtime_release(platform& /*os*/, void* p)
{
    std::free(p);
}

} // namespace posneg
