// platform: every call the program makes on its system, and how the system
// reads text files. It is the one seam between the portable code and the
// system; tests put their own platform there to watch each call and to make
// any call fail.
#pragma once

#include "messages.hpp"

#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace posneg {

// A path's characters as the system's own calls take them: UTF-16 units on
// Windows, UTF-8 bytes elsewhere. The build writes the fixed path so.
#ifdef _WIN32
using path_char = wchar_t;
#else
using path_char = char;
#endif

// Why the input did not open. detail is the drive or the first folder
// that does not exist, or for other errors the system's own words, in
// UTF-8; empty for the rest.
struct open_failure {
    open_error error = open_error::other;
    char detail[4096] = {};
};

// The program makes every call through one of these, handing it the
// platform, so that a test's platform can count and fail its own calls.
// Function pointers let a test replace any of the system's calls one by one.
// The comment on each call says how it fails.
struct platform {
    // Opens the file at path for reading, its bytes as they are. Returns
    // the descriptor, or -1 with why set; a directory does not open.
    int (*open_input)(platform& os, const path_char* path, open_failure& why);
    // Reads up to n bytes. Returns how many came, 0 at the end of the file,
    // or -1 with errno set. EINTR means interrupted: try again.
    std::ptrdiff_t (*read)(platform& os, int fd, void* p, std::size_t n);
    // Writes up to n bytes. Returns how many went, or -1 with errno set.
    // EINTR means interrupted, as for read.
    std::ptrdiff_t (*write)(platform& os, int fd, const void* p, std::size_t n);
    // Closes the input's descriptor or standard output. Returns 0, or -1
    // with errno set. EBADF means the descriptor was not open.
    int (*close)(platform& os, int fd);
    // Whether fd writes to a console. A console shows text through a code
    // page, not bytes as they are.
    bool (*is_console)(platform& os, int fd);
    // Whether fd writes to a console or a terminal, which a person reads.
    bool (*is_terminal)(platform& os, int fd);
    // Shows text[0, n) and a line end on the console that fd writes to. The
    // text is read as UTF-8 when all of it is valid UTF-8, else all of it in
    // the system's ANSI code page, so that every byte shows as something.
    // Returns false when fd is no console, or the console does not take it.
    bool (*show)(platform& os, int fd, const char* text, std::size_t n);
    // Whether the program is the only process in a console that has a
    // window, and its standard input and output are that console. Windows
    // made such a console for the program alone, and closes its window
    // when it ends.
    bool (*alone_in_console)(platform& os);
    // Drops the keys typed so far on the console of standard input, so
    // that only a key pressed after this ends a wait for Enter. A failure
    // changes nothing else.
    void (*drop_typed_keys)(platform& os);
    // Waits until Enter is pressed on the console of standard input.
    // Returns false when the console cannot be read.
    bool (*wait_for_enter)(platform& os);
    // Resizes a block of memory as std::realloc does; p nullptr asks for a
    // new block. Returns nullptr when memory runs out.
    void* (*resize)(platform& os, void* p, std::size_t n);
    // Releases a block that resize gave. It cannot fail.
    void (*release)(platform& os, void* p);
    // Whether text files are read as Windows reads them in text mode: CR LF
    // as LF, and a Ctrl-Z as their end.
    bool text_mode;
    // Where a person finds the steps that make the fixed path's drive or
    // folders, said when one is missing.
    std::string_view steps;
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

// Gives a block back to the platform that gave it.
struct released_by {
    platform& os;
    void operator()(void* p) const { os.release(os, p); }
};

} // namespace posneg
