// make_input: writes a benchmark input to standard output.
//   make_input lines N   N lines of 1 to 12 random integers each
//   make_input long N    one line of N single-digit positive integers
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "lines") != 0 && std::strcmp(argv[1], "long") != 0)) {
        (void)std::fputs("usage: make_input lines|long N\n", stderr);
        return 2;
    }
    const long n = std::strtol(argv[2], nullptr, 10);
    std::mt19937 rng(12345);
    std::string text;
    if (std::strcmp(argv[1], "long") == 0) {
        std::uniform_int_distribution<int> digit('1', '9');
        for (long k = 0; k < n; ++k) {
            text += static_cast<char>(digit(rng));
            text += ' ';
        }
        text += '\n';
    } else {
        std::uniform_int_distribution<int> count(1, 12);
        std::uniform_int_distribution<long> value(-2147483648L, 2147483647L);
        std::uniform_int_distribution<int> kind(0, 2);
        for (long k = 0; k < n; ++k) {
            // A third of the lines all positive, a third all negative.
            const int sign = kind(rng);
            for (int c = count(rng); c > 0; --c) {
                long v = value(rng) % 100000;
                v = sign == 0 ? std::labs(v) + 1 : sign == 1 ? -std::labs(v) - 1 : v;
                text += std::to_string(v);
                text += c > 1 ? ' ' : '\n';
            }
        }
    }
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 ? 0
                                                                                                       : 1;
}
