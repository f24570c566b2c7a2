// report: the line loop that writes every line back with its integers and class.
#include "report.hpp"

#include "posneg.hpp"

#include <cerrno>
#include <charconv>
#include <memory>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// One call of the platform's unbuffered write; on Windows _write keeps the
// descriptor's text mode, so each '\n' goes out as CR LF.
std::ptrdiff_t write_some(int fd, const char* p, std::size_t n)
{
#ifdef _WIN32
    const unsigned chunk = n > 0x7fffffffU ? 0x7fffffffU : static_cast<unsigned>(n);
    return _write(fd, p, chunk);
#else
    return ::write(fd, p, n);
#endif
}

// Writes msg and a newline as one output line.
bool say(int fd, const char* msg)
{
    std::string line(msg);
    line += '\n';
    return put(fd, line.data(), line.size());
}

constexpr char write_failed[] = "Väljundisse ei saa kirjutada.";
constexpr char read_failed[] = "Faili ei saa lugeda.";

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

bool put(int fd, const char* p, std::size_t n)
{
    while (n > 0) {
        const std::ptrdiff_t written = write_some(fd, p, n);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        p += written;
        n -= static_cast<std::size_t>(written);
    }
    return true;
}

int fail(int out, const char* msg)
{
    if (!say(out, msg)) {
        say(2, write_failed);
    }
    return 1;
}

int report(std::istream& in, int out)
{
    std::string rida;
    while (std::getline(in, rida)) {
        if (!report_line(rida, out)) {
            return fail(2, write_failed);
        }
    }
    // A read error also ends getline, but unlike the end of the file it
    // leaves the stream bad; a line it cut short is not reported.
    if (in.bad()) {
        return fail(out, read_failed);
    }
    return 0;
}
