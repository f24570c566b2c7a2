// short_write: a shim loaded with LD_PRELOAD that makes one write() short:
// the call numbered POSNEG_SHORT_WRITE_AT writes half of what it is asked to
// and says so, as a pipe or a full disk may.
#include <cstdlib>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" ssize_t write(int fd, const void* buf, size_t n)
{
    static long calls = 0;
    static const char* const at = std::getenv("POSNEG_SHORT_WRITE_AT");
    if (at != nullptr && ++calls == std::atol(at) && n > 1) {
        n /= 2;
    }
    return syscall(SYS_write, fd, buf, n);
}
