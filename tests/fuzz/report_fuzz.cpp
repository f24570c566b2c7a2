// report_fuzz: any bytes as a whole file through the report. Every line must
// be echoed once, followed by exactly its integers and one "POSNEG=" line
// with its class, and nothing else; the run must succeed.
#include "report.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// The report of one line, as the rule states it.
std::string line_report(const std::string& line)
{
    std::string report = line + '\n';
    std::istringstream ss(line);
    ss.imbue(std::locale::classic());
    std::vector<int> found;
    int element = 0;
    while (ss >> element) {
        found.push_back(element);
        report += std::to_string(element) + '\n';
    }
    const bool any = !found.empty();
    const bool all_positive = any && std::all_of(found.begin(), found.end(), [](int v) { return v > 0; });
    const bool all_negative = any && std::all_of(found.begin(), found.end(), [](int v) { return v < 0; });
    return report + "POSNEG=" + (all_positive ? "1" : all_negative ? "-1" : "0") + '\n';
}

// Everything written to fd since it was last emptied.
std::string contents(int fd)
{
    std::string text(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
    if (pread(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
        std::abort();
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const int out = memfd_create("report", 0);
    if (out < 0 || ftruncate(out, 0) != 0 || lseek(out, 0, SEEK_SET) != 0) {
        std::abort();
    }
    const std::string file(reinterpret_cast<const char*>(data), size);
    std::istringstream in(file);
    if (report(in, out) != 0) {
        std::abort();
    }

    // The file's lines: split at each newline; a last line without one still
    // counts, an empty remainder does not.
    std::string expected;
    std::size_t start = 0;
    while (start < file.size()) {
        const std::size_t newline = file.find('\n', start);
        const std::size_t end = newline == std::string::npos ? file.size() : newline;
        expected += line_report(file.substr(start, end - start));
        start = end + 1;
    }
    if (contents(out) != expected) {
        std::abort();
    }
    return 0;
}
