// posneg: reports, for every line of one fixed file, its integers and whether
// they are all positive (1), all negative (-1) or neither (0).
#include "input_path.hpp"
#include "output.hpp"
#include "report.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

int main()
{
    constexpr int out = 1;

    // Opening a directory succeeds on some systems and only its reads fail;
    // it is no file to read, so it fails here as it does on Windows.
    std::error_code error;
    std::ifstream in;
    if (!std::filesystem::is_directory(input_path, error)) {
        in.open(input_path);
    }
    if (!in.is_open()) {
        return fail(out, cannot_open);
    }
    return report(in, out);
}
