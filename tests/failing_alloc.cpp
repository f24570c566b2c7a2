// failing_alloc: a shim loaded with LD_PRELOAD that makes one allocation
// fail: the malloc or realloc call numbered POSNEG_FAIL_ALLOC_AT returns
// null, as when memory runs out. It uses nothing of the C++ runtime, whose
// start-up would allocate too.
#include <cstddef>
#include <cstdlib>

// glibc's allocator under the names it exports for shims like this one.
extern "C" void* __libc_malloc(std::size_t n);           // NOLINT(bugprone-reserved-identifier)
extern "C" void* __libc_realloc(void* p, std::size_t n); // NOLINT(bugprone-reserved-identifier)

namespace {

long calls = 0;

bool fails_now()
{
    const char* const at = std::getenv("POSNEG_FAIL_ALLOC_AT");
    return at != nullptr && ++calls == std::atol(at);
}

} // namespace

extern "C" void* malloc(std::size_t n)
{
    return fails_now() ? nullptr : __libc_malloc(n);
}

extern "C" void* realloc(void* p, std::size_t n)
{
    return fails_now() ? nullptr : __libc_realloc(p, n);
}
