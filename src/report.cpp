// report: the line loop that writes every line back with its integers and class.
// The Estonian names: rida is a line, massiiv an array, pikkus a length,
// olek a state (the sign all must share), element an element, and posneg
// stands for positive/negative.
#include "report.hpp"

#include "lines.hpp"
#include "next_int.hpp"
#include "output.hpp"
#include "posneg.hpp"
#include "sizes.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

namespace posneg {
namespace {

// The slack must hold a line's NUL and the bytes the scan reads past it,
// and one copy of slack bytes must take an integer's digits.
static_assert(slack >= scan_padding + 1, "the scan reads past the slack");
static_assert(slack >= longest_int_digits, "an integer's digits do not fit one copy");

// The last line of a line's report, for each class from -1 to 1.
constexpr std::string_view class_lines[] = {"POSNEG=-1\n", "POSNEG=0\n", "POSNEG=1\n"};

enum class report_outcome { reported, write_error, no_memory };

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
report_outcome report_line(platform& os, char* rida, std::size_t size, int out, bool console)
{
    const bool echoed =
        console && !is_ascii(rida, size) ? os.show(os, out, rida, size) : put(os, out, rida, size + 1);
    if (!echoed) {
        return report_outcome::write_error;
    }
    // The NUL ends the scan, in place of the newline already written.
    rida[size] = '\0';

    // The first pass counts the integers and writes each one. It copies the
    // integer's digits from the text, after a '-' when it is negative, so
    // nothing needs formatting.
    std::size_t pikkus = 0;
    const char* digits = nullptr;
    bool negative = false;
    char decimal[1 + slack]; // a '-', then one copy of slack bytes
    for (const char* p = find_int(rida, digits, negative); p != nullptr; p = find_int(p, digits, negative)) {
        ++pikkus;
        const std::size_t sign = negative ? 1U : 0U;
        decimal[0] = '-';
        std::memcpy(decimal + sign, digits, slack);
        const auto length = sign + static_cast<std::size_t>(p - digits);
        decimal[length] = '\n';
        if (!put(os, out, decimal, length + 1)) {
            return report_outcome::write_error;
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
            return report_outcome::no_memory;
        }
        olek = classify(rida, {heap.get(), pikkus});
    } else if (pikkus > 0) {
        // A typical line's integers stay on the stack, because malloc and
        // free would cost more than the whole scan of such a line.
        int on_stack[on_stack_limit];
        olek = classify(rida, {on_stack, pikkus});
    }
    const std::string_view class_line = class_lines[olek + 1];
    return put(os, out, class_line.data(), class_line.size()) ? report_outcome::reported
                                                              : report_outcome::write_error;
}

} // namespace

ending end_with_message(platform& os, int out, message m)
{
    return say_failure(os, out, m) ? ending::failed : ending::output_failed;
}

ending report(platform& os, int in, int out, std::size_t first_size)
{
    line_buffer input(os);
    const bool console = os.is_console(os, out);
    if (!start_lines(os, input, first_size)) {
        return end_with_message(os, out, message::out_of_memory);
    }
    for (;;) {
        char* rida = nullptr;
        std::size_t size = 0;
        switch (next_line(os, in, input, rida, size)) {
        case line_outcome::end:
            return ending::complete;
        case line_outcome::read_error:
            return end_with_message(os, out, message::cannot_read);
        case line_outcome::no_memory:
            return end_with_message(os, out, message::out_of_memory);
        case line_outcome::line:
            break;
        }
        switch (report_line(os, rida, size, out, console)) {
        case report_outcome::reported:
            break;
        case report_outcome::write_error:
            (void)say_failure(os, standard_error, message::cannot_write);
            return ending::output_failed;
        case report_outcome::no_memory:
            return end_with_message(os, out, message::out_of_memory);
        }
    }
}

} // namespace posneg
