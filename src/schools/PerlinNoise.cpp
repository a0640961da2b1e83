#include "schools/PerlinNoise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace shark {

namespace {

// Ken Perlin's reference permutation, repeated so lookups never wrap.
constexpr std::array<std::uint8_t, 256> BasePermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

struct Table {
    std::array<std::uint8_t, 512> P{};
    constexpr Table() {
        for (int i = 0; i < 512; ++i) P[i] = BasePermutation[i & 255];
    }
};
constexpr Table Perm;

inline float Floor(float x) {
    if (!(std::fabs(x) < 8388608.0f)) return x;
    const float t = static_cast<float>(static_cast<int>(x));
    return t > x ? t - 1.0f : t;
}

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
    const int xi = static_cast<int>(static_cast<long long>(fx) & 255);
    const int yi = static_cast<int>(static_cast<long long>(fy) & 255);
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = Fade(dx);
    const float v = Fade(dy);
    const std::uint8_t aa = Perm.P[Perm.P[xi] + yi];
    const std::uint8_t ab = Perm.P[Perm.P[xi] + yi + 1];
    const std::uint8_t ba = Perm.P[Perm.P[xi + 1] + yi];
    const std::uint8_t bb = Perm.P[Perm.P[xi + 1] + yi + 1];
    const float x1 = Grad(aa, dx, dy) + u * (Grad(ba, dx - 1.0f, dy) - Grad(aa, dx, dy));
    const float x2 = Grad(ab, dx, dy - 1.0f) + u * (Grad(bb, dx - 1.0f, dy - 1.0f) - Grad(ab, dx, dy - 1.0f));
    return x1 + v * (x2 - x1);
}

void PerlinNoise2x4(const float* xs, const float* ys, float* out) {
    using F4 = float __attribute__((vector_size(16)));
    F4 x, y;
    for (int l = 0; l < 4; ++l) x[l] = xs[l], y[l] = ys[l];
    F4 fx, fy;
    for (int l = 0; l < 4; ++l) fx[l] = Floor(x[l]), fy[l] = Floor(y[l]);
    const F4 dx = x - fx;
    const F4 dy = y - fy;
    const F4 six = {6.0f, 6.0f, 6.0f, 6.0f};
    const F4 fifteen = {15.0f, 15.0f, 15.0f, 15.0f};
    const F4 ten = {10.0f, 10.0f, 10.0f, 10.0f};
    const F4 one = {1.0f, 1.0f, 1.0f, 1.0f};
    const F4 u = dx * dx * dx * (dx * (dx * six - fifteen) + ten);
    const F4 v = dy * dy * dy * (dy * (dy * six - fifteen) + ten);
    F4 gaaX, gaaY, gabX, gabY, gbaX, gbaY, gbbX, gbbY;
    // Neighbouring samples (fish of one school) mostly share a lattice square; its corner hashes are
    // looked up once.
    int lastX = -1, lastY = -1, aa = 0, ab = 0, ba = 0, bb = 0;
    for (int l = 0; l < 4; ++l) {
        const int xi = static_cast<int>(static_cast<long long>(fx[l]) & 255);
        const int yi = static_cast<int>(static_cast<long long>(fy[l]) & 255);
        if (xi != lastX || yi != lastY) {
            aa = Perm.P[Perm.P[xi] + yi] & 7;
            ab = Perm.P[Perm.P[xi] + yi + 1] & 7;
            ba = Perm.P[Perm.P[xi + 1] + yi] & 7;
            bb = Perm.P[Perm.P[xi + 1] + yi + 1] & 7;
            lastX = xi;
            lastY = yi;
        }
        gaaX[l] = GradX[aa], gaaY[l] = GradY[aa];
        gabX[l] = GradX[ab], gabY[l] = GradY[ab];
        gbaX[l] = GradX[ba], gbaY[l] = GradY[ba];
        gbbX[l] = GradX[bb], gbbY[l] = GradY[bb];
    }
    const F4 dx1 = dx - one;
    const F4 dy1 = dy - one;
    const F4 naa = gaaX * dx + gaaY * dy;
    const F4 nba = gbaX * dx1 + gbaY * dy;
    const F4 nab = gabX * dx + gabY * dy1;
    const F4 nbb = gbbX * dx1 + gbbY * dy1;
    const F4 x1 = naa + u * (nba - naa);
    const F4 x2 = nab + u * (nbb - nab);
    const F4 r = x1 + v * (x2 - x1);
    for (int l = 0; l < 4; ++l) out[l] = r[l];
}

}  // namespace shark
