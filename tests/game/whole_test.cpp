// The game's one saturating conversion to whole numbers.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/core/whole.hpp"

namespace {

TEST(Whole, TruncatesTowardZeroAndSaturates) {
    struct Case {
        double value;
        int whole;
    };
    const float kMax = std::numeric_limits<float>::max();
    const Case cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {-0.5, 0},
        {2147483520.0f, 2147483520},  // the largest float below 2^31
        {2147483648.0f, INT_MAX},
        {-2147483648.0f, INT_MIN},
        {-2147483904.0f, INT_MIN},
        {kMax, INT_MAX},
        {-kMax, INT_MIN},
        {std::numeric_limits<double>::infinity(), INT_MAX},
        {-std::numeric_limits<double>::infinity(), INT_MIN},
        {std::nan(""), 0},
        // Sums of two whole numbers beyond the int range.
        {static_cast<double>(INT_MAX) + 1, INT_MAX},
        {static_cast<double>(INT_MIN) - 1, INT_MIN},
        {static_cast<double>(INT_MAX) - 1, INT_MAX - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::Whole(c.value), c.whole) << c.value;
}

// Every float in the int range truncates as a plain conversion does.
TEST(Whole, InRangeFloatsMatchThePlainConversion) {
    for (float v : {0.0f, 0.99f, -0.99f, 123.75f, -4096.5f, 16777216.0f, -16777217.0f, 1e9f})
        EXPECT_EQ(game::Whole(v), static_cast<int>(v)) << v;
}

}  // namespace
