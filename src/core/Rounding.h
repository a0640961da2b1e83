#pragma once
// Whole-number rounding used by the economy and the profile: halves go to the even neighbour, so a
// value that sits exactly between two prices does not always tip upwards.

#include <cmath>
#include <limits>

namespace shark {

inline double RoundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    const double f = std::floor(x);
    const double diff = x - f;
    if (diff < 0.5) return f;
    if (diff > 0.5) return f + 1.0;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

// A NaN (a negative base under a fractional exponent in a mistuned curve) gives 0 and values beyond the
// int range stick to its ends, instead of the undefined cast.
inline int RoundToInt(double x) {
    if (std::isnan(x)) return 0;
    const double r = RoundHalfEven(x);
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

}  // namespace shark
