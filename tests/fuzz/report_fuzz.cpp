// report_fuzz: any bytes as a whole file through the report, read in pieces
// of lengths drawn from the bytes themselves, in text mode or not. Inputs of
// more than a page (tests/fuzz/run allows them) grow the buffer. Every line of its text must be echoed
// once, followed by exactly its integers and one "POSNEG=" line with its
// class, and nothing else; the run must succeed. When a read fails, or the
// buffer cannot be had or grown, the report must be that of the lines read
// whole before it (of a UTF-16 file, when the buffer cannot grow, some of
// them), then the message, and the run must fail; when a line's array
// cannot be had, the report must stop after that line's integers, before its
// class, with the message.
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
#include <vector>

namespace {

using posneg::platform;

// The platform of one input: the file, how far it has been read and how
// its reads are split; what has been written; and whether a read, the
// buffer's allocation or a line's array has failed.
struct fuzzed : platform {
    fuzzed(const std::uint8_t* data, std::size_t size);
    platform system = posneg::system_platform;
    std::string file;
    std::size_t delivered = 0;
    std::minstd_rand split;
    std::string written;
    bool read_failed = false;
    bool buffer_failed = false;
    bool array_failed = false;
};

fuzzed& self(platform& os)
{
    return static_cast<fuzzed&>(os);
}

// Each read takes a length drawn from the split, 1 to 100 bytes, or is
// interrupted before it reads anything, or, seldom, fails.
std::ptrdiff_t read_some(platform& os, int /*fd*/, void* p, std::size_t n)
{
    fuzzed& f = self(os);
    const int draw = std::uniform_int_distribution<int>(0, 999)(f.split);
    if (draw == 0) {
        f.read_failed = true;
        errno = EIO;
        return -1;
    }
    if (draw < 10) {
        errno = EINTR;
        return -1;
    }
    const std::size_t got =
        std::min({n, static_cast<std::size_t>(1 + draw % 100), f.file.size() - f.delivered});
    std::memcpy(p, f.file.data() + f.delivered, got);
    f.delivered += got;
    return static_cast<std::ptrdiff_t>(got);
}

std::ptrdiff_t write_some(platform& os, int /*fd*/, const void* p, std::size_t n)
{
    self(os).written.append(static_cast<const char*>(p), n);
    return static_cast<std::ptrdiff_t>(n);
}

// One allocation in twenty fails. A line's array is a new block asked for
// once the line's echo is written. Before any write, a new block is the
// buffer, or a UTF-16 file's array, made at the file's first read: its
// failure reports nothing, as the buffer's may.
void* resize(platform& os, void* p, std::size_t n)
{
    fuzzed& f = self(os);
    if (std::uniform_int_distribution<int>(0, 19)(f.split) == 0) {
        (p == nullptr && !f.written.empty() ? f.array_failed : f.buffer_failed) = true;
        return nullptr;
    }
    return f.system.resize(f.system, p, n);
}

void release(platform& os, void* p)
{
    fuzzed& f = self(os);
    f.system.release(f.system, p);
}

// The split is drawn from the whole file, so that the file is fuzzed as it
// is, every byte of it the report's.
platform calls()
{
    platform os = posneg::system_platform;
    os.read = read_some;
    os.write = write_some;
    os.resize = resize;
    os.release = release;
    return os;
}

// The seed's lowest bit also says whether the file is read in text mode.
fuzzed::fuzzed(const std::uint8_t* data, std::size_t size)
    : platform(calls()), file(reinterpret_cast<const char*>(data), size)
{
    std::uint32_t seed = 2166136261U;
    for (const char c : file) {
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619U;
    }
    split.seed(seed);
    text_mode = (seed & 1) != 0;
}

// Whether what the run wrote before its message is right for the failure.
bool reported_before_failure(const fuzzed& f, const std::string& before)
{
    if (f.array_failed) {
        // The report stops in a line with integers: after its echo and its
        // integers, before its class.
        std::string reported;
        for (const std::string& line : lines_of(text_of_file(f.file, f.text_mode))) {
            const std::vector<int> found = extracted_ints(line);
            const std::string upto_class = echo_and_integers(line, found);
            if (reported + upto_class == before && !found.empty()) {
                return true;
            }
            reported += upto_class + class_line(found);
        }
        return false;
    }
    // Every line whose newline was read has been reported: the buffer is
    // read into or grown only when no whole line is left in it.
    std::string whole_lines = text_of_file(f.file.substr(0, f.delivered), f.text_mode);
    whole_lines.erase(whole_lines.rfind('\n') + 1);
    // But a UTF-16 file is read ahead of the buffer, to be decoded into it:
    // when the buffer cannot grow, lines read whole may not be in it yet.
    // Then the report ends with one of the lines read whole.
    const bool utf16 = f.file.starts_with("\xFF\xFE") || f.file.starts_with("\xFE\xFF");
    for (std::size_t end = 0; f.buffer_failed && utf16 && end < whole_lines.size();
         end = whole_lines.find('\n', end) + 1) {
        if (before == expected_report(whole_lines.substr(0, end))) {
            return true;
        }
    }
    return before == expected_report(whole_lines);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzed f(data, size);
    const posneg::ending end = posneg::report(f, 0, 1);

    if (!f.read_failed && !f.buffer_failed && !f.array_failed) {
        if (end != posneg::ending::complete ||
            f.written != expected_report(text_of_file(f.file, f.text_mode))) {
            std::abort();
        }
        return 0;
    }
    const std::string& said = f.read_failed ? message::cannot_read : message::out_of_memory;
    if (end != posneg::ending::failed || f.written.size() < said.size() ||
        f.written.compare(f.written.size() - said.size(), said.size(), said) != 0 ||
        !reported_before_failure(f, f.written.substr(0, f.written.size() - said.size()))) {
        std::abort();
    }
    return 0;
}
