// posneg: reports, for every line of one fixed file, its integers and whether
// they are all positive (1), all negative (-1) or neither (0).
#include "input_path.hpp"
#include "program.hpp"

int main()
{
    posneg::platform os = posneg::system_platform;
    return posneg::run(os, posneg::input_path, posneg::input_path_text);
}
