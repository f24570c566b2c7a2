// report: the line loop that writes every line back with its integers and class.
// The Estonian names: rida is a line, massiiv an array, pikkus a length,
// olek a state (the sign all must share), element an element, and posneg
// stands for positive/negative.
#include "report.hpp"

#include "next_int.hpp"
#include "output.hpp"
#include "posneg.hpp"
#include "sizes.hpp"
#include "text_input.hpp"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

namespace posneg {
namespace {

// Gives a block back to the platform that gave it.
struct released_by {
    platform& os;
    void operator()(void* p) const { os.release(os, p); }
};

// The input as read. The buffer grows through the platform, not as a
// std::string, so that when memory runs out the loop can say so instead of
// aborting. The lines not yet reported are text[begin, end). Each read
// sets the slack bytes after end: the scan reads them, and any value will
// do, but a byte read must have been set.
struct input_buffer {
    explicit input_buffer(platform& os) : text(nullptr, released_by{os}), file(os.text_mode) {}
    std::unique_ptr<char[], released_by> text;
    text_input file;
    std::size_t capacity = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t searched = 0; // text[begin, searched) holds no newline
    bool ended = false;
};

// The slack must hold a line's NUL and the bytes the scan reads past it,
// and one copy of slack bytes must take an integer's digits.
static_assert(slack >= scan_padding + 1, "the scan reads past the slack");
static_assert(slack >= longest_int_digits, "an integer's digits do not fit one copy");
static_assert(first_capacity >= smallest_capacity);

// Grows the buffer to capacity bytes, keeping its contents. Fails, changing
// nothing, when memory runs out or capacity is not larger (as after a
// doubling that overflowed).
bool grow(platform& os, input_buffer& in, std::size_t capacity)
{
    char* const text =
        capacity > in.capacity ? static_cast<char*>(os.resize(os, in.text.get(), capacity)) : nullptr;
    if (text == nullptr) {
        return false;
    }
    (void)in.text.release(); // resize has taken it over
    in.text.reset(text);
    in.capacity = capacity;
    return true;
}

enum class read_outcome { line, end, read_error, no_memory };

// Finds the next line of the input, and reads more input when the line
// needs it. Sets line and size to the line's text. In the buffer a newline
// follows the text (one is added when the file's last line has none), then
// the slack. A line that a read error cut short is not given.
read_outcome next_line(platform& os, int fd, input_buffer& in, char*& line, std::size_t& size)
{
    for (;;) {
        // A line is reported where it was read. It is copied only when it
        // spans two reads: it moves to the front of the buffer, and growing
        // the buffer may copy it again. A 64 KiB buffer makes that rare.
        char* const text = in.text.get();
        if (const void* const newline = std::memchr(text + in.searched, '\n', in.end - in.searched)) {
            line = text + in.begin;
            size = static_cast<std::size_t>(static_cast<const char*>(newline) - line);
            in.begin += size + 1;
            in.searched = in.begin;
            return read_outcome::line;
        }
        in.searched = in.end;
        if (in.ended) {
            if (in.begin == in.end) {
                return read_outcome::end;
            }
            line = text + in.begin;
            size = in.end - in.begin;
            text[in.end] = '\n';
            in.begin = in.end;
            return read_outcome::line;
        }
        // Move the line so far to the front, to make room for the rest.
        if (in.begin > 0) {
            std::memmove(text, text + in.begin, in.end - in.begin);
            in.end -= in.begin;
            in.searched = in.end;
            in.begin = 0;
        }
        // The buffer is full, or has less room than a read needs: grow it.
        if (longest_line(in.capacity) - in.end < least_room && !grow(os, in, in.capacity * 2)) {
            return read_outcome::no_memory;
        }
        const std::ptrdiff_t got =
            read_text(os, fd, in.file, in.text.get() + in.end, longest_line(in.capacity) - in.end);
        if (got > 0) {
            in.end += static_cast<std::size_t>(got);
            std::memset(in.text.get() + in.end, 0, slack);
        } else if (got == 0) {
            in.ended = true;
        } else if (errno != EINTR) {
            return read_outcome::read_error;
        }
    }
}

// The last line of a line's report, for each class from -1 to 1.
constexpr std::string_view class_lines[] = {"POSNEG=-1\n", "POSNEG=0\n", "POSNEG=1\n"};

enum class line_outcome { reported, write_error, no_memory };

// The second pass: fills massiiv with the integers of rida, which the first
// pass counted, and returns their class.
int classify(const char* rida, std::span<int> massiiv)
{
    const char* p = rida;
    for (int& element : massiiv) {
        p = next_int(p, element);
    }
    return posneg(massiiv.data(), massiiv.size());
}

bool is_ascii(const char* text, std::size_t size)
{
    return std::none_of(text, text + size,
                        [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; });
}

// Reports one line: its echo, its integers, its class. In the buffer the
// line's text, rida, is followed by its newline and the slack. A console
// shows the echo of a line with letters past ASCII as text, as it shows
// the messages; a file or a pipe gets the bytes.
line_outcome report_line(platform& os, char* rida, std::size_t size, int out, bool console)
{
    const bool echoed =
        console && !is_ascii(rida, size) ? os.show(os, out, rida, size) : put(os, out, rida, size + 1);
    if (!echoed) {
        return line_outcome::write_error;
    }
    // The NUL ends the scan, in place of the newline already written.
    rida[size] = '\0';

    // The first pass counts the integers and writes each one. It copies the
    // integer's digits from the text, after a '-' when it is negative, so
    // nothing needs formatting.
    std::size_t pikkus = 0;
    const char* digits = nullptr;
    bool negative = false;
    char decimal[1 + slack + 1];
    for (const char* p = find_int(rida, digits, negative); p != nullptr; p = find_int(p, digits, negative)) {
        ++pikkus;
        const std::size_t sign = negative ? 1U : 0U;
        decimal[0] = '-';
        std::memcpy(decimal + sign, digits, slack);
        const auto length = sign + static_cast<std::size_t>(p - digits);
        decimal[length] = '\n';
        if (!put(os, out, decimal, length + 1)) {
            return line_outcome::write_error;
        }
    }

    // A line without integers has no sign to share: its class is 0.
    int olek = 0;
    if (pikkus > on_stack_limit) {
        const std::unique_ptr<int[], released_by> heap(
            pikkus <= SIZE_MAX / sizeof(int) ? static_cast<int*>(os.resize(os, nullptr, pikkus * sizeof(int)))
                                             : nullptr,
            released_by{os});
        if (heap == nullptr) {
            return line_outcome::no_memory;
        }
        olek = classify(rida, {heap.get(), pikkus});
    } else if (pikkus > 0) {
        // A typical line's integers stay on the stack, because malloc and
        // free would cost more than the whole scan of such a line.
        int on_stack[on_stack_limit];
        olek = classify(rida, {on_stack, pikkus});
    }
    const std::string_view class_line = class_lines[olek + 1];
    return put(os, out, class_line.data(), class_line.size()) ? line_outcome::reported
                                                              : line_outcome::write_error;
}

} // namespace

ending failed(platform& os, int out, message m)
{
    return fail(os, out, m) ? ending::failed : ending::output_failed;
}

ending report(platform& os, int in, int out, std::size_t first_size)
{
    input_buffer input(os);
    const bool console = os.is_console(os, out);
    if (!grow(os, input, first_size > smallest_capacity ? first_size : smallest_capacity)) {
        return failed(os, out, message::out_of_memory);
    }
    for (;;) {
        char* rida = nullptr;
        std::size_t size = 0;
        switch (next_line(os, in, input, rida, size)) {
        case read_outcome::end:
            return ending::complete;
        case read_outcome::read_error:
            return failed(os, out, message::cannot_read);
        case read_outcome::no_memory:
            return failed(os, out, message::out_of_memory);
        case read_outcome::line:
            break;
        }
        switch (report_line(os, rida, size, out, console)) {
        case line_outcome::reported:
            break;
        case line_outcome::write_error:
            (void)fail(os, standard_error, message::cannot_write);
            return ending::output_failed;
        case line_outcome::no_memory:
            return failed(os, out, message::out_of_memory);
        }
    }
}

} // namespace posneg
