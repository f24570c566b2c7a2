// posneg: the sign class of a line's integers.
#include "posneg.hpp"

namespace posneg {

int posneg(const int* m, std::size_t n)
{
    if (m[0] == 0) {
        return 0;
    }
    // The sign that every element must share.
    const int olek = m[0] > 0 ? 1 : -1;
    for (std::size_t j = 1; j < n; ++j) {
        switch (olek) {
        case 1:
            if (m[j] <= 0) {
                return 0;
            }
            break;
        default:
            if (m[j] >= 0) {
                return 0;
            }
            break;
        }
    }
    return olek;
}

} // namespace posneg
