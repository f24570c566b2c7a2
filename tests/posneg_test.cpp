// Tests of posneg, the sign class of a sequence of integers.
#include "posneg.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

std::string show(const std::vector<int>& m)
{
    std::string s;
    for (int v : m) {
        s += std::to_string(v) + ' ';
    }
    return s;
}

TEST(Posneg, Table)
{
    const struct {
        std::vector<int> m;
        int expected;
    } cases[] = {
        // One element.
        {{5}, 1},
        {{-5}, -1},
        {{0}, 0},
        // All of one sign.
        {{1, 2, 3}, 1},
        {{-1, -2, -3}, -1},
        {{INT_MAX, 1}, 1},
        {{INT_MIN, -1}, -1},
        {{1, INT_MAX}, 1},
        {{-1, INT_MIN}, -1},
        // Zero is neither sign, wherever it stands.
        {{0, 1, 2}, 0},
        {{0, -1}, 0},
        {{3, 0}, 0},
        {{-3, 0}, 0},
        {{1, 2, 3, 0}, 0},
        // Mixed signs.
        {{1, -1}, 0},
        {{-1, 1}, 0},
        {{1, 2, -3, 4}, 0},
        {{INT_MIN, INT_MAX}, 0},
        {{INT_MAX, INT_MIN}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(posneg::posneg(c.m.data(), c.m.size()), c.expected) << "m = " << show(c.m);
    }
}

// The count alone bounds the scan: elements past n are never looked at.
TEST(Posneg, ReadsNoFurtherThanN)
{
    const int m[] = {4, 7, -1};
    EXPECT_EQ(posneg::posneg(m, 2), 1);
    const int z[] = {-4, 0};
    EXPECT_EQ(posneg::posneg(z, 1), -1);
}

} // namespace
