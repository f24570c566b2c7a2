// report: the line loop that writes every line back with its integers and class.
#include "report.hpp"

#include "next_int.hpp"
#include "output.hpp"
#include "posneg.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

struct free_memory {
    void operator()(void* p) const { std::free(p); }
};

// A line's text, grown with realloc rather than held in a std::string, so
// that running out of memory is an answer the loop can give, not an abort.
struct line {
    std::unique_ptr<char[], free_memory> text;
    std::size_t size = 0;
    std::size_t capacity = 0;
};

enum class read_outcome { line, end, read_error, no_memory };

// Bytes kept readable after a line's NUL, so that an integer's digits are
// copied with one fixed-size copy, never a loop or a call; the scan needs
// some too.
constexpr std::size_t slack = 16;
static_assert(slack >= scan_padding);

bool grow(line& rida)
{
    const std::size_t capacity = rida.capacity == 0 ? 4096 : rida.capacity * 2;
    // A doubling that wraps around is no size at all.
    char* const text =
        capacity > rida.capacity ? static_cast<char*>(std::realloc(rida.text.get(), capacity)) : nullptr;
    if (text == nullptr) {
        return false;
    }
    (void)rida.text.release(); // realloc has taken it over
    rida.text.reset(text);
    rida.capacity = capacity;
    return true;
}

// Reads the next line of in into rida, without its newline, growing rida as
// the line needs. The text is left with room for two more bytes, the newline
// the echo puts back and the NUL the scan stops at, and the slack after them.
read_outcome read_line(std::istream& in, line& rida)
{
    rida.size = 0;
    for (;;) {
        if (rida.capacity - rida.size < 3 + slack && !grow(rida)) {
            return read_outcome::no_memory;
        }
        // getline stores at most room - 1 characters and a NUL.
        const std::size_t room = rida.capacity - rida.size - 1 - slack;
        in.getline(rida.text.get() + rida.size, static_cast<std::streamsize>(room));
        const auto taken = static_cast<std::size_t>(in.gcount());
        // Only a read error makes the stream bad: the line's memory is ours.
        if (in.bad()) {
            return read_outcome::read_error;
        }
        if (in.eof()) {
            rida.size += taken;
            return rida.size > 0 ? read_outcome::line : read_outcome::end;
        }
        if (in.fail()) { // rida is full and the line goes on
            rida.size += taken;
            in.clear();
            continue;
        }
        rida.size += taken - 1; // the newline was taken, not stored
        return read_outcome::line;
    }
}

// The last line of a line's report, for each class from -1 to 1.
constexpr std::string_view class_lines[] = {"POSNEG=-1\n", "POSNEG=0\n", "POSNEG=1\n"};

enum class line_outcome { reported, write_error, no_memory };

// Reports one line: its echo, its integers, its class.
line_outcome report_line(line& rida, int out)
{
    char* const begin = rida.text.get();
    // The newline rides along so that the echo is one write. The NUL ends the
    // scan; the slack after it is cleared too, since the scan reads into it.
    begin[rida.size] = '\n';
    std::memset(begin + rida.size + 1, 0, 1 + slack);
    if (!put(out, begin, rida.size + 1)) {
        return line_outcome::write_error;
    }

    // The first pass counts the integers and writes each from its own digits
    // in the text, after a '-' when it is negative: no formatting needed.
    std::size_t pikkus = 0;
    const char* digits = nullptr;
    bool negative = false;
    char decimal[1 + slack + 1];
    for (const char* p = find_int(begin, digits, negative); p != nullptr; p = find_int(p, digits, negative)) {
        ++pikkus;
        const std::size_t sign = negative ? 1U : 0U;
        decimal[0] = '-';
        std::memcpy(decimal + sign, digits, slack);
        const auto size = sign + static_cast<std::size_t>(p - digits);
        decimal[size] = '\n';
        if (!put(out, decimal, size + 1)) {
            return line_outcome::write_error;
        }
    }

    // A line without integers has no sign to share: its class is 0.
    int olek = 0;
    if (pikkus > 0) {
        // malloc itself rather than new, which would only call it, and whose
        // nothrow form costs more besides.
        const std::unique_ptr<int[], free_memory> massiiv(
            pikkus <= SIZE_MAX / sizeof(int) ? static_cast<int*>(std::malloc(pikkus * sizeof(int)))
                                             : nullptr);
        if (massiiv == nullptr) {
            return line_outcome::no_memory;
        }
        const char* p = begin;
        for (std::size_t i = 0; i < pikkus; ++i) {
            p = next_int(p, massiiv[i]);
        }
        olek = posneg(massiiv.get(), pikkus);
    }
    const std::string_view class_line = class_lines[olek + 1];
    return put(out, class_line.data(), class_line.size()) ? line_outcome::reported
                                                          : line_outcome::write_error;
}

} // namespace

int report(std::istream& in, int out)
{
    line rida;
    for (;;) {
        switch (read_line(in, rida)) {
        case read_outcome::end:
            return 0;
        // A line cut short by a read error is not reported.
        case read_outcome::read_error:
            return fail(out, cannot_read);
        case read_outcome::no_memory:
            return fail(out, out_of_memory);
        case read_outcome::line:
            break;
        }
        switch (report_line(rida, out)) {
        case line_outcome::reported:
            break;
        case line_outcome::write_error:
            return fail(2, cannot_write);
        case line_outcome::no_memory:
            return fail(out, out_of_memory);
        }
    }
}
