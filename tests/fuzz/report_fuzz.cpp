// report_fuzz: any bytes as a whole file through the report. Every line must
// be echoed once, followed by exactly its integers and one "POSNEG=" line
// with its class, and nothing else; the run must succeed.
#include "reference.hpp"
#include "report.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace {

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
    static const int in = memfd_create("input", 0);
    if (in < 0 || ftruncate(in, 0) != 0 || pwrite(in, data, size, 0) != static_cast<ssize_t>(size) ||
        lseek(in, 0, SEEK_SET) != 0) {
        std::abort();
    }
    const std::string file(reinterpret_cast<const char*>(data), size);
    if (report(in, out) != 0) {
        std::abort();
    }

    if (contents(out) != expected_report(file)) {
        std::abort();
    }
    return 0;
}
