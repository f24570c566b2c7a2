// floor: replays a finished report with one write() per line and nothing else,
// the least any program can do that flushes every output line.
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        (void)std::fputs("usage: floor REPORT\n", stderr);
        return 2;
    }
    std::FILE* const file = std::fopen(argv[1], "rb");
    if (file == nullptr) {
        return 1;
    }
    std::string report;
    char chunk[1 << 16];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        report.append(chunk, n);
    }
    (void)std::fclose(file);
    const char* p = report.data();
    const char* const end = p + report.size();
    while (p != end) {
        const char* const newline =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* const next = newline != nullptr ? newline + 1 : end;
        if (write(1, p, static_cast<std::size_t>(next - p)) != next - p) {
            return 1;
        }
        p = next;
    }
    return 0;
}
