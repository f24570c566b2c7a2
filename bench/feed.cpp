// feed: writes its standard input to the FIFO at PATH through a pipe of
// one page, in writes of a page, so that the FIFO's reader gets the input
// in reads of at most a page, as from a slow writer.
//   feed PATH < FILE
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>

int main(int argc, char** argv)
{
    constexpr std::size_t page = 4096;
    if (argc != 2) {
        return 2;
    }
    const int fifo = open(argv[1], O_WRONLY);
    if (fifo < 0 || fcntl(fifo, F_SETPIPE_SZ, static_cast<int>(page)) < 0) {
        return 1;
    }
    char piece[page];
    for (ssize_t got = 0; (got = read(0, piece, sizeof piece)) > 0;) {
        for (ssize_t put = 0; put < got;) {
            const ssize_t n = write(fifo, piece + put, static_cast<std::size_t>(got - put));
            if (n <= 0) {
                return 1;
            }
            put += n;
        }
    }
    return close(fifo) == 0 ? 0 : 1;
}
