// report_fuzz: any bytes as a whole file through the report, read in pieces
// of lengths drawn from the bytes themselves, into a buffer started small
// enough to grow. Every line must be echoed once, followed by exactly its
// integers and one "POSNEG=" line with its class, and nothing else; the run
// must succeed. When a read fails, or the buffer cannot be had or grown, the
// report must be that of the lines read whole before it, then the message,
// and the run must fail.
#include "platform.hpp"
#include "reference.hpp"
#include "report.hpp"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// The input's file, how far it has been read and how its reads are split;
// what has been written; and whether a read or an allocation has failed.
std::string file;
std::size_t delivered = 0;
std::minstd_rand split;
std::string written;
bool read_failed = false;
bool resize_failed = false;

// Each read takes a length drawn from the split, 1 to 100 bytes, or is
// interrupted before it reads anything, or, seldom, fails.
std::ptrdiff_t read_some(int /*fd*/, void* p, std::size_t n)
{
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
    const std::size_t got = std::min({n, static_cast<std::size_t>(1 + draw % 100), file.size() - delivered});
    std::memcpy(p, file.data() + delivered, got);
    delivered += got;
    return static_cast<std::ptrdiff_t>(got);
}

std::ptrdiff_t write_some(int /*fd*/, const void* p, std::size_t n)
{
    written.append(static_cast<const char*>(p), n);
    return static_cast<std::ptrdiff_t>(n);
}

// One allocation in twenty fails.
void* resize(void* p, std::size_t n)
{
    if (std::uniform_int_distribution<int>(0, 19)(split) == 0) {
        resize_failed = true;
        return nullptr;
    }
    return system_platform.resize(p, n);
}

const platform fuzzed = {system_platform.open_input,     read_some, write_some, system_platform.close,
                         system_platform.say_on_console, resize};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    file.assign(reinterpret_cast<const char*>(data), size);
    // The split is drawn from the whole file, so that the file is fuzzed
    // as it is, every byte of it the report's.
    std::uint32_t seed = 2166136261U;
    for (const char c : file) {
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619U;
    }
    split.seed(seed);
    delivered = 0;
    written.clear();
    read_failed = false;
    resize_failed = false;
    const int status = report(fuzzed, 0, 1, 32);

    if (!read_failed && !resize_failed) {
        if (status != 0 || written != expected_report(file)) {
            std::abort();
        }
        return 0;
    }
    // Every line whose newline was read has been reported: the buffer is
    // read into or grown only when no whole line is left in it.
    std::string whole_lines = file.substr(0, delivered);
    whole_lines.erase(whole_lines.rfind('\n') + 1);
    const std::string& said = read_failed ? message::cannot_read : message::out_of_memory;
    if (status != 1 || written != expected_report(whole_lines) + said) {
        std::abort();
    }
    return 0;
}
