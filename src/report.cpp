// report: the line loop that writes every line back with its integers and class.
// The Estonian names: rida is a line, massiiv an array, pikkus a length,
// olek a state (the sign all must share), element an element, and posneg
// stands for positive/negative.
#include "report.hpp"

#include "next_int.hpp"
#include "output.hpp"
#include "posneg.hpp"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

namespace posneg {
namespace {

// The last line of a line's report, for each class from -1 to 1.
constexpr std::string_view class_lines[] = {"POSNEG=-1\n", "POSNEG=0\n", "POSNEG=1\n"};

bool is_ascii(const char* text, std::size_t size)
{
    return std::none_of(text, text + size,
                        [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; });
}

// Reports one line: its echo, its integers, its class. In the buffer the
// line's text, rida, is followed by its newline. A console shows a line
// with letters past ASCII as text, as it shows the messages. A file or a
// pipe gets the line's bytes. Returns the failure that stopped it:
// message::cannot_write, or message::out_of_memory.
std::optional<message> report_line(platform& os, char* rida, std::size_t size, int output, bool console)
{
    const bool echoed =
        console && !is_ascii(rida, size) ? os.show(os, output, rida, size) : put(os, output, rida, size + 1);
    if (!echoed) {
        return message::cannot_write;
    }
    // The NUL ends the scan, in place of the newline already written.
    rida[size] = '\0';

    // The first pass counts the integers and writes each one.
    std::size_t pikkus = 0;
    int element = 0;
    for (const char* p = next_int(rida, element); p != nullptr; p = next_int(p, element)) {
        ++pikkus;
        char decimal[std::numeric_limits<int>::digits10 + 3]; // a sign, the digits, a newline
        char* const end = std::to_chars(decimal, decimal + sizeof decimal, element).ptr;
        *end = '\n';
        if (!put(os, output, decimal, static_cast<std::size_t>(end + 1 - decimal))) {
            return message::cannot_write;
        }
    }

    // A line without integers has no sign to share: its class is 0.
    int olek = 0;
    if (pikkus > 0) {
        // The second pass fills an array of exactly pikkus integers.
        const std::unique_ptr<int[], released_by> massiiv(
            pikkus <= SIZE_MAX / sizeof(int) ? static_cast<int*>(os.resize(os, nullptr, pikkus * sizeof(int)))
                                             : nullptr,
            released_by{os});
        if (massiiv == nullptr) {
            return message::out_of_memory;
        }
        const char* p = rida;
        for (std::size_t i = 0; i < pikkus; ++i) {
            p = next_int(p, massiiv[i]);
        }
        olek = posneg(massiiv.get(), pikkus);
    }
    const std::string_view class_line = class_lines[olek + 1];
    if (!put(os, output, class_line.data(), class_line.size())) {
        return message::cannot_write;
    }
    return std::nullopt;
}

} // namespace

ending end_with_message(platform& os, int output, message m)
{
    return say_failure(os, output, m) ? ending::failed : ending::output_failed;
}

ending report(platform& os, int input, int output)
{
    line_buffer lines(os);
    const bool console = os.is_console(os, output);
    if (!start_lines(os, lines)) {
        return end_with_message(os, output, message::out_of_memory);
    }
    char* rida = nullptr;
    std::size_t size = 0;
    while (next_line(os, input, lines, rida, size)) {
        if (const std::optional<message> failure = report_line(os, rida, size, output, console)) {
            if (*failure == message::cannot_write) {
                // Output failed: its message goes where it can still be read.
                (void)say_failure(os, standard_error, message::cannot_write);
                return ending::output_failed;
            }
            return end_with_message(os, output, *failure);
        }
    }
    const std::optional<message> failure = why_lines_ended(lines);
    return failure ? end_with_message(os, output, *failure) : ending::complete;
}

} // namespace posneg
