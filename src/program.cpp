// program: the whole run, from opening the input to the exit status.
#include "program.hpp"

#include "output.hpp"
#include "report.hpp"

namespace posneg {

int run(platform& os, const char* path, std::size_t first_size)
{
    const int in = os.open_input(os, path);
    if (in < 0) {
        return fail(os, standard_output, message::cannot_open);
    }
    const int status = report(os, in, standard_output, first_size);
    // Nothing is lost when closing a file that was only read fails.
    (void)os.close(os, in);
    return status;
}

} // namespace posneg
