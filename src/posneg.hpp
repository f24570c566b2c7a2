// posneg: the sign class of a line's integers.
#pragma once

#include <cstddef>

namespace posneg {

// 1 when every one of the n integers at m is positive, -1 when every one is
// negative, 0 otherwise. Needs n >= 1: the first element sets the sign.
int posneg(const int* m, std::size_t n);

} // namespace posneg
