// Whole numbers taken from fractional ones (or from sums of whole ones) without overflow.
#pragma once

#include <cmath>

namespace game {

// Truncates toward zero; values beyond the int range saturate and NaN gives 0. Every float and
// every sum or product of two ints is taken exactly (a double holds them all).
inline int Whole(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

}  // namespace game
