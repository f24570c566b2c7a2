// report: the line loop that writes every line back with its integers and class.
#include "report.hpp"

#include "output.hpp"
#include "posneg.hpp"

#include <charconv>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Writes the label, if any, and the value as one output line.
bool put_int(int fd, std::string_view label, int value)
{
    char line[32];
    label.copy(line, label.size());
    char* const last = line + sizeof line - 1;
    char* const digits_end = std::to_chars(line + label.size(), last, value).ptr;
    *digits_end = '\n';
    return put(fd, line, static_cast<std::size_t>(digits_end + 1 - line));
}

// Reports one line: its echo, its integers, its class. rida gets the newline.
bool report_line(std::string& rida, int out)
{
    // The newline rides along so that the echo is one write.
    rida += '\n';
    if (!put(out, rida.data(), rida.size())) {
        return false;
    }
    const char* const begin = rida.c_str();

    std::size_t pikkus = 0;
    int element = 0;
    for (const char* p = next_int(begin, element); p != nullptr; p = next_int(p, element)) {
        ++pikkus;
        if (!put_int(out, "", element)) {
            return false;
        }
    }

    // A line without integers has no sign to share: its class is 0.
    int olek = 0;
    if (pikkus > 0) {
        const std::unique_ptr<int[]> massiiv(new int[pikkus]);
        const char* p = begin;
        for (std::size_t i = 0; i < pikkus; ++i) {
            p = next_int(p, massiiv[i]);
        }
        olek = posneg(massiiv.get(), pikkus);
    }
    return put_int(out, "POSNEG=", olek);
}

} // namespace

int report(std::istream& in, int out)
{
    std::string rida;
    while (std::getline(in, rida)) {
        if (!report_line(rida, out)) {
            return fail(2, cannot_write);
        }
    }
    // A read error also ends getline, but unlike the end of the file it
    // leaves the stream bad; a line it cut short is not reported.
    if (in.bad()) {
        return fail(out, cannot_read);
    }
    return 0;
}
