#pragma once
// atan2 for the per-fish heading of the renderer: a degree-11 odd polynomial on [0, 1] folded into the
// eight octants, within 2e-6 rad of the exact value (far below a pixel at any fish size) and several
// times cheaper than the library call, which would otherwise be the largest cost of the cull.

#include <cmath>

namespace shark {

inline float FastAtan2(float y, float x) {
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    const bool steep = ay > ax;
    const float big = steep ? ay : ax;
    const float small = steep ? ax : ay;
    // atan2(0, 0) is 0, as the library gives for positive zeros.
    if (!(big > 0.0f)) return 0.0f;
    const float a = small / big;
    const float s = a * a;
    float r =
        ((((((-0.0117212f * s + 0.05265332f) * s - 0.11643287f) * s + 0.19354346f) * s - 0.33262347f) * s) +
         0.99997726f) *
        a;
    r = steep ? 1.57079637f - r : r;
    r = x < 0.0f ? 3.14159274f - r : r;
    return std::signbit(y) ? -r : r;
}

}  // namespace shark
