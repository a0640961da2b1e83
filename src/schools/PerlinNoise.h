#pragma once
// Two-dimensional classic (gradient) Perlin noise, values roughly in [-1, 1], 0 at integer lattice
// points. The steering samples it once per fish per frame to vary the height band, so it is a small
// branch-free function over a fixed permutation table rather than a general noise library.
//
// The lane forms (four lanes, and eight where the move step runs eight at a time) live here so the move
// step inlines them: floors, fades and gradients run in SIMD lanes with the single-precision operations
// of PerlinNoise2, only the permutation lookups are per lane.

#include <array>
#include <cstddef>
#include <cstdint>

namespace shark {

float PerlinNoise2(float x, float y);
// Four samples at once, each equal to PerlinNoise2(x[i], y[i]).
void PerlinNoise2x4(const float* x, const float* y, float* out);

namespace perlin {

using F4 = float __attribute__((vector_size(16)));
using I4 = int __attribute__((vector_size(16)));

// Ken Perlin's reference permutation, repeated so lookups never wrap.
struct Table {
    std::array<std::uint8_t, 512> P{};
    constexpr Table() {
        constexpr std::array<std::uint8_t, 256> base = {
            151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
            30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
            197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
            20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
            83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
            54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
            135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
            123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
            182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
            155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
            112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
            51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
            115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
            141, 128, 195, 78,  66,  215, 61,  156, 180};
        for (int i = 0; i < 512; ++i)
            P[static_cast<std::size_t>(i)] = base[static_cast<std::size_t>(i & 255)];
    }
};
inline constexpr Table Perm;

// Gradient h & 7 of the eight directions (±1, ±1), (±1, 0), (0, ±1), chosen lane by lane. F and I are
// float and int vectors of one width (four lanes, or eight where the move step runs eight at a time).
template <typename F, typename I>
[[gnu::always_inline]] inline void Gradient(I h, F& gx, F& gy) {
    const F one = F{} + 1.0f;
    const F zero = F{};
    const I odd = (h & 1) != 0;
    const F signOdd = odd ? -one : one;
    const F signTwo = (h & 2) != 0 ? -one : one;
    // 0-3: x ±1 by bit 0, y ±1 by bit 1; 4-5: x ±1, y 0; 6-7: x 0, y ±1 by bit 0.
    gx = h < 6 ? signOdd : zero;
    gy = h < 4 ? signTwo : (h < 6 ? zero : signOdd);
}

// PerlinNoise2 in every lane.
template <typename F, typename I>
[[gnu::always_inline]] inline F NoiseLanes(F x, F y) {
    constexpr int Lanes = static_cast<int>(sizeof(F) / sizeof(float));
    const F one = F{} + 1.0f;
    const F zero = F{};
    const F limit = F{} + 8388608.0f;
    const I absMask = I{} + 0x7fffffff;
    // Floor: integral and non-finite values (magnitude 2^23 and up) come back unchanged.
    const I smallX = __builtin_bit_cast(F, __builtin_bit_cast(I, x) & absMask) < limit;
    const I smallY = __builtin_bit_cast(F, __builtin_bit_cast(I, y) & absMask) < limit;
    const F xs = smallX ? x : zero;
    const F ys = smallY ? y : zero;
    const F tx = __builtin_convertvector(__builtin_convertvector(xs, I), F);
    const F ty = __builtin_convertvector(__builtin_convertvector(ys, I), F);
    const F fx = smallX ? (tx > xs ? tx - one : tx) : x;
    const F fy = smallY ? (ty > ys ? ty - one : ty) : y;
    // The lattice square's corner, modulo 256; a lane at 2^23 or beyond takes the scalar rule's
    // 64-bit conversion instead.
    const F zx = smallX ? fx : zero;
    const F zy = smallY ? fy : zero;
    I xi = __builtin_convertvector(zx, I) & 255;
    I yi = __builtin_convertvector(zy, I) & 255;
    const I allSmall = smallX & smallY;
    int every = -1;
    for (int l = 0; l < Lanes; ++l) every &= allSmall[l];
    if (!every) {
        for (int l = 0; l < Lanes; ++l) {
            xi[l] = static_cast<int>(static_cast<long long>(fx[l]) & 255);
            yi[l] = static_cast<int>(static_cast<long long>(fy[l]) & 255);
        }
    }
    const F dx = x - fx;
    const F dy = y - fy;
    const F six = F{} + 6.0f;
    const F fifteen = F{} + 15.0f;
    const F ten = F{} + 10.0f;
    const F u = dx * dx * dx * (dx * (dx * six - fifteen) + ten);
    const F v = dy * dy * dy * (dy * (dy * six - fifteen) + ten);
    // Neighbouring samples (fish of one school) mostly share a lattice square; its corner hashes are
    // looked up once. The four corners' three-bit hashes travel packed in one lane, so the lanes are
    // put together once instead of four times.
    const auto corners = [](int cx, int cy) {
        const int a = Perm.P[static_cast<std::size_t>(cx)] + cy;
        const int b = Perm.P[static_cast<std::size_t>(cx + 1)] + cy;
        return (Perm.P[static_cast<std::size_t>(a)] & 7) |
               (Perm.P[static_cast<std::size_t>(a + 1)] & 7) << 3 |
               (Perm.P[static_cast<std::size_t>(b)] & 7) << 6 |
               (Perm.P[static_cast<std::size_t>(b + 1)] & 7) << 9;
    };
    I h;
    h[0] = corners(xi[0], yi[0]);
    for (int l = 1; l < Lanes; ++l)
        h[l] = xi[l] == xi[l - 1] && yi[l] == yi[l - 1] ? h[l - 1] : corners(xi[l], yi[l]);
    const I aa = h & 7, ab = (h >> 3) & 7, ba = (h >> 6) & 7, bb = (h >> 9) & 7;
    F gaaX, gaaY, gabX, gabY, gbaX, gbaY, gbbX, gbbY;
    Gradient(aa, gaaX, gaaY);
    Gradient(ab, gabX, gabY);
    Gradient(ba, gbaX, gbaY);
    Gradient(bb, gbbX, gbbY);
    const F dx1 = dx - one;
    const F dy1 = dy - one;
    const F naa = gaaX * dx + gaaY * dy;
    const F nba = gbaX * dx1 + gbaY * dy;
    const F nab = gabX * dx + gabY * dy1;
    const F nbb = gbbX * dx1 + gbbY * dy1;
    const F x1 = naa + u * (nba - naa);
    const F x2 = nab + u * (nbb - nab);
    return x1 + v * (x2 - x1);
}

inline F4 Noise4(F4 x, F4 y) {
    return NoiseLanes<F4, I4>(x, y);
}

}  // namespace perlin

}  // namespace shark
