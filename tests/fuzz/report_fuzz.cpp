// report_fuzz: any bytes as a whole file through the report, read in pieces
// of lengths the fuzzer chooses, into a buffer built small enough to grow.
// Every line must be echoed once, followed by exactly its integers and one
// "POSNEG=" line with its class, and nothing else; the run must succeed.
// When a read fails, or the buffer cannot be had or grown, the report must
// be that of the lines read whole before it, then the message, and the run
// must fail.
#include "output.hpp"
#include "reference.hpp"
#include "report.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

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

// The input's reads: how they are split, how many bytes they have given,
// and whether one has failed; and whether the buffer could not be had.
int input_fd = -1;
std::minstd_rand split;
std::size_t delivered = 0;
bool read_failed = false;
bool in_report = false;
bool realloc_failed = false;

} // namespace

extern "C" ssize_t __real_read(int fd, void* p, std::size_t n);
extern "C" void* __real_realloc(void* p, std::size_t n);

// The buffer's allocations, through the linker's --wrap=realloc: while the
// report runs, one in twenty fails.
extern "C" void* __wrap_realloc(void* p, std::size_t n)
{
    if (in_report && std::uniform_int_distribution<int>(0, 19)(split) == 0) {
        realloc_failed = true;
        return nullptr;
    }
    return __real_realloc(p, n);
}

// The report's reads, through the linker's --wrap=read: from the input, each
// takes a length drawn from the split, 1 to 100 bytes, or is interrupted
// before it reads anything, or, seldom, fails; others read as they would.
extern "C" ssize_t __wrap_read(int fd, void* p, std::size_t n)
{
    if (fd != input_fd) {
        return __real_read(fd, p, n);
    }
    const int draw = std::uniform_int_distribution<int>(0, 999)(split);
    if (draw == 0) {
        read_failed = true;
        errno = EIO;
        return -1;
    }
    if (draw < 10) {
        errno = EINTR;
        return -1;
    }
    const ssize_t got = __real_read(fd, p, std::min(n, static_cast<std::size_t>(1 + draw % 100)));
    delivered += got > 0 ? static_cast<std::size_t>(got) : 0;
    return got;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    split.seed(provider.ConsumeIntegral<std::uint32_t>());
    const std::string file = provider.ConsumeRemainingBytesAsString();

    static const int out = memfd_create("report", 0);
    if (out < 0 || ftruncate(out, 0) != 0 || lseek(out, 0, SEEK_SET) != 0) {
        std::abort();
    }
    static const int in = memfd_create("input", 0);
    input_fd = in;
    if (in < 0 || ftruncate(in, 0) != 0 ||
        pwrite(in, file.data(), file.size(), 0) != static_cast<ssize_t>(file.size()) ||
        lseek(in, 0, SEEK_SET) != 0) {
        std::abort();
    }
    delivered = 0;
    read_failed = false;
    realloc_failed = false;
    in_report = true;
    const int status = report(in, out);
    in_report = false;

    if (!read_failed && !realloc_failed) {
        if (status != 0 || contents(out) != expected_report(file)) {
            std::abort();
        }
        return 0;
    }
    // Every line whose newline was read has been reported: the buffer is
    // read into or grown only when no whole line is left in it.
    std::string whole_lines = file.substr(0, delivered);
    whole_lines.erase(whole_lines.rfind('\n') + 1);
    const std::string_view message = read_failed ? cannot_read : out_of_memory;
    if (status != 1 || contents(out) != expected_report(whole_lines) + std::string(message) + '\n') {
        std::abort();
    }
    return 0;
}
