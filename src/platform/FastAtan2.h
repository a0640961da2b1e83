#pragma once
// atan2 for the per-fish heading the renderer draws: a degree-11 odd polynomial on [0, 1] folded into the
// eight octants, within 2e-6 rad of the exact value (far below a pixel at any fish size) and several
// times cheaper than the library call, which would otherwise be the largest cost of the cull.
//
// FastAtan2x4 is the same sum over four lanes, operation for operation, so a fish gets the bit-identical
// angle whichever of the two computed it.

#include <cmath>
#include <cstdint>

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

// Four floats in one SIMD register on every target the compilers know (SSE, NEON).
using Float4 = float __attribute__((vector_size(16)));
using Mask4 = std::int32_t __attribute__((vector_size(16)));
// Eight, for code built for AVX2.
using Float8 = float __attribute__((vector_size(32)));
using Mask8 = std::int32_t __attribute__((vector_size(32)));

// The same sum in every lane of float and int vectors F and M of one width (four lanes, or eight where
// a caller runs eight at a time), operation for operation.
template <typename F, typename M>
[[gnu::always_inline]] inline F FastAtan2Lanes(F y, F x) {
    const auto select = [](M mask, F yes, F no) {
        return reinterpret_cast<F>((reinterpret_cast<M>(yes) & mask) | (reinterpret_cast<M>(no) & ~mask));
    };
    const M sign = M{} | static_cast<std::int32_t>(0x80000000u);
    const F ax = reinterpret_cast<F>(reinterpret_cast<M>(x) & ~sign);
    const F ay = reinterpret_cast<F>(reinterpret_cast<M>(y) & ~sign);
    const M steep = ay > ax;
    const F big = select(steep, ay, ax);
    const F small = select(steep, ax, ay);
    const M some = big > F{};
    // Lanes at (0, 0) divide by one and are zeroed at the end.
    const F a = small / select(some, big, F{} + 1.0f);
    const F s = a * a;
    F r = ((((((-0.0117212f * s + 0.05265332f) * s - 0.11643287f) * s + 0.19354346f) * s - 0.33262347f) * s) +
           0.99997726f) *
          a;
    r = select(steep, 1.57079637f - r, r);
    r = select(x < F{}, 3.14159274f - r, r);
    r = reinterpret_cast<F>(reinterpret_cast<M>(r) ^ (reinterpret_cast<M>(y) & sign));
    return reinterpret_cast<F>(reinterpret_cast<M>(r) & some);
}

inline Float4 FastAtan2x4(Float4 y, Float4 x) {
    return FastAtan2Lanes<Float4, Mask4>(y, x);
}

}  // namespace shark
