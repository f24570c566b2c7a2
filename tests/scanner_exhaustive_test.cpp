// The scanner checked on whole domains: every int written plainly, every
// short string over the bytes it tells apart, and the digit runs around
// each of its bounds, each against the standard library. Slow: it runs in
// `make reliability`, built optimised, and not in the suite.
#include "scanner_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace scanner;

namespace {

// Runs work(k, parts) for k from 0 to parts - 1, one thread each, one part
// for each core; the first failure each part found, empty where none.
std::vector<std::string> on_every_core(const std::function<std::string(unsigned, unsigned)>& work)
{
    const unsigned parts = std::max(1U, std::thread::hardware_concurrency());
    std::vector<std::string> failures(parts);
    std::vector<std::thread> threads;
    threads.reserve(parts);
    for (unsigned k = 0; k < parts; ++k) {
        threads.emplace_back([&work, &failures, k, parts] { failures[k] = work(k, parts); });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    failures.erase(std::remove(failures.begin(), failures.end(), std::string()), failures.end());
    return failures;
}

// Every int from INT_MIN to INT_MAX as std::to_chars writes it: the scanner
// reads the whole text back as that value.
std::string first_misread_int(unsigned part, unsigned parts)
{
    constexpr std::int64_t count = std::int64_t{UINT32_MAX} + 1;
    const std::int64_t from = std::int64_t{INT_MIN} + count * part / parts;
    const std::int64_t to = std::int64_t{INT_MIN} + count * (part + 1) / parts;
    // An int's sign and digits, then its NUL.
    char text[std::numeric_limits<int>::digits10 + 3] = {};
    for (std::int64_t v = from; v < to; ++v) {
        const auto value = static_cast<int>(v);
        char* const end = std::to_chars(text, text + sizeof text - 1, value).ptr;
        *end = '\0';
        int element = ~value;
        if (next_int(text, element) != end || element != value) {
            return "the int " + std::to_string(value) + " is misread";
        }
    }
    return {};
}

TEST(Exhaustive, EveryInt)
{
    const std::vector<std::string> failures = on_every_core(first_misread_int);
    EXPECT_TRUE(failures.empty()) << failures.front();
}

// What the scanner yields from a line is what formatted extraction yields.
bool as_extracted(const std::string& line, std::istringstream& stream)
{
    stream.clear();
    stream.str(line);
    std::vector<int> expected;
    for (int element = 0; stream >> element;) {
        expected.push_back(element);
    }
    return scan(line) == expected;
}

// Each byte class the scanner tells apart, and the bytes next to each:
// digits and their two ends, the bytes around them, the signs, every
// whitespace byte, a letter, high bytes and NUL.
const std::string alphabet = std::string("059/:+- \t\n\v\f\rx\x80\xFF") + '\0';
constexpr std::size_t longest_string = 6;

// Every string of up to longest_string symbols of the alphabet; part k of
// parts takes those whose first symbol's index is k modulo parts.
std::string first_string_misread(unsigned part, unsigned parts)
{
    std::istringstream stream;
    stream.imbue(std::locale::classic());
    std::vector<std::size_t> index;
    std::string line;
    for (std::size_t length = 1; length <= longest_string; ++length) {
        index.assign(length, 0);
        line.assign(length, alphabet[0]);
        for (;;) {
            if (index[0] % parts == part && !as_extracted(line, stream)) {
                return "the string \"" + printable(line) + "\" is misread";
            }
            // The next string, as an odometer turns.
            std::size_t k = length;
            while (k > 0 && index[k - 1] + 1 == alphabet.size()) {
                index[k - 1] = 0;
                line[k - 1] = alphabet[0];
                --k;
            }
            if (k == 0) {
                break;
            }
            line[k - 1] = alphabet[++index[k - 1]];
        }
    }
    return as_extracted("", stream) ? "" : "the empty string is misread";
}

TEST(Exhaustive, EveryShortString)
{
    const std::vector<std::string> failures = on_every_core(first_string_misread);
    EXPECT_TRUE(failures.empty()) << failures.front();
}

// The digit runs at each bound the scanner has: ten digits, the most an int
// has, and the ends of its range; each with every sign, up to a dozen
// leading zeros, and each thing that may follow it.
TEST(Exhaustive, DigitRunsAtTheBounds)
{
    std::vector<std::string> runs = {"0", "2147483646", "2147483647", "2147483648", "2147483649"};
    const std::size_t lengths[] = {7, 8, 9, 10, 11, 20};
    runs.reserve(runs.size() + 2 * std::size(lengths));
    for (const std::size_t length : lengths) {
        runs.push_back('1' + std::string(length - 1, '0'));
        runs.push_back(std::string(length, '9'));
    }
    std::istringstream stream;
    stream.imbue(std::locale::classic());
    for (const std::string& run : runs) {
        for (const char* const sign : {"", "+", "-"}) {
            for (std::size_t zeros = 0; zeros <= 12; ++zeros) {
                for (const char* const next : {"", " ", "5", ":", "x", "\x80", " -42"}) {
                    const std::string line = sign + std::string(zeros, '0') + run + next;
                    if (!as_extracted(line, stream)) {
                        expect_as_extracted(line);
                        FAIL() << "line \"" << printable(line) << '"';
                    }
                }
            }
        }
    }
}

} // namespace
