// program: the whole run, from opening the input to the exit status.
#include "program.hpp"

#include "output.hpp"
#include "report.hpp"

#include <cerrno>

namespace posneg {

int run(platform& os, const path_char* path, std::string_view path_text)
{
    ending end = ending::failed;
    open_failure why;
    const int input = os.open_input(os, path, why);
    if (input < 0) {
        end = end_with_message(os, standard_output, message::cannot_open);
        // The person at the screen is told which file, and why. What a
        // program captures stays the one message: standard error gets
        // this only on a console or a terminal, and its failure changes
        // nothing.
        if (os.is_terminal(os, standard_error)) {
            (void)say_not_opened(os, standard_error, path_text, why);
        }
    } else {
        end = report(os, input, standard_output);
        // The input was only read: a failed close loses nothing.
        (void)os.close(os, input);
    }
    // A console that Windows made for the program alone closes, window and
    // all, when the program ends. The report stays until it has been read.
    // The prompt goes to standard output, so this comes before its close.
    // The keys typed so far are dropped before the prompt shows, so that an
    // Enter pressed once it shows always counts.
    if (os.alone_in_console(os)) {
        os.drop_typed_keys(os);
        (void)say(os, standard_output, message::press_enter);
        (void)os.wait_for_enter(os);
    }
    // Some file systems, such as NFS, report a failed write only when the
    // file is closed. A standard output that was never open (EBADF) lost
    // nothing: either nothing was written, or the failed write was reported.
    const bool closed = os.close(os, standard_output) == 0 || errno == EBADF;
    if (!closed && end != ending::output_failed) {
        (void)say_failure(os, standard_error, message::cannot_write);
        end = ending::output_failed;
    }
    return end == ending::complete ? 0 : 1;
}

} // namespace posneg
