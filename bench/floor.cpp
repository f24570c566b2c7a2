// floor: replays a finished report with one write() per line and nothing
// else: the least any program can do that writes each output line as soon
// as it is ready.
// Plain system calls and memchr: no streams, no strings, no C++ runtime.
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        constexpr char usage[] = "usage: floor REPORT\n";
        (void)write(2, usage, sizeof usage - 1);
        return 2;
    }
    const int fd = open(argv[1], O_RDONLY);
    struct stat st = {};
    if (fd < 0 || fstat(fd, &st) != 0) {
        return 1;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    char* const report = static_cast<char*>(std::malloc(size + 1));
    if (report == nullptr) {
        return 1;
    }
    for (std::size_t got = 0; got < size;) {
        const ssize_t n = read(fd, report + got, size - got);
        if (n <= 0) {
            return 1;
        }
        got += static_cast<std::size_t>(n);
    }
    const char* p = report;
    const char* const end = report + size;
    while (p != end) {
        const auto* const newline =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* const next = newline != nullptr ? newline + 1 : end;
        if (write(1, p, static_cast<std::size_t>(next - p)) != next - p) {
            return 1;
        }
        p = next;
    }
    return 0;
}
