/*
 * Blends four corner gradients of the lattice square around a point, picked by hashing the corner
 * through the permutation table. The four-sample form hands the same arithmetic to the lane code
 * in the header.
 */
#include "schools/PerlinNoise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace shark {

namespace {

using perlin::Perm;

inline float Floor(float x) {
    // Floats from 2^23 up have no fraction and could overflow the int cast; the negated test also
    // returns NaN unchanged.
    if (!(std::fabs(x) < 8388608.0f)) return x;
    const float t = static_cast<float>(static_cast<int>(x));
    // The cast truncates towards zero, so -1.5 gives -1 and needs one less.
    return t > x ? t - 1.0f : t;
}

// Runs from 0 to 1 with zero slope at both ends, so neighbouring squares join smoothly.
inline float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Eight gradient directions, looked up rather than switched on: the hash is random, so a branch per
// corner would mispredict half the time.
constexpr float GradX[8] = {1.0f, -1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 0.0f, 0.0f};
constexpr float GradY[8] = {1.0f, 1.0f, -1.0f, -1.0f, 0.0f, 0.0f, 1.0f, -1.0f};

inline float Grad(std::uint8_t hash, float x, float y) {
    return GradX[hash & 7] * x + GradY[hash & 7] * y;
}

}  // namespace

float PerlinNoise2(float x, float y) {
    const float fx = Floor(x);
    const float fy = Floor(y);
    // The mask wraps negatives too: -1 becomes 255.
    const int xi = static_cast<int>(static_cast<long long>(fx) & 255);
    const int yi = static_cast<int>(static_cast<long long>(fy) & 255);
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = Fade(dx);
    const float v = Fade(dy);
    const std::uint8_t aa = Perm.P[Perm.P[xi] + yi];
    // The largest index is 255 + 255 + 1 = 511, the table's last entry.
    const std::uint8_t ab = Perm.P[Perm.P[xi] + yi + 1];
    const std::uint8_t ba = Perm.P[Perm.P[xi + 1] + yi];
    const std::uint8_t bb = Perm.P[Perm.P[xi + 1] + yi + 1];
    const float x1 = Grad(aa, dx, dy) + u * (Grad(ba, dx - 1.0f, dy) - Grad(aa, dx, dy));
    const float x2 = Grad(ab, dx, dy - 1.0f) + u * (Grad(bb, dx - 1.0f, dy - 1.0f) - Grad(ab, dx, dy - 1.0f));
    return x1 + v * (x2 - x1);
}

void PerlinNoise2x4(const float* xs, const float* ys, float* out) {
    perlin::F4 x, y;
    for (int l = 0; l < 4; ++l) x[l] = xs[l], y[l] = ys[l];
    const perlin::F4 r = perlin::Noise4(x, y);
    for (int l = 0; l < 4; ++l) out[l] = r[l];
}

}  // namespace shark
