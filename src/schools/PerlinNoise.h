#pragma once
// Two-dimensional classic (gradient) Perlin noise, values roughly in [-1, 1], 0 at integer lattice
// points. The steering samples it once per fish per frame to vary the height band, so it is a small
// branch-free function over a fixed permutation table rather than a general noise library.
//
// The four-lane form lives here so the move step inlines it: its floors, fades and gradients run in SIMD
// lanes with the single-precision operations of PerlinNoise2, only the permutation lookups are per lane.

#include <array>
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

// Gradient h & 7 of the eight directions (±1, ±1), (±1, 0), (0, ±1), chosen lane by lane.
inline void Gradient(I4 h, F4& gx, F4& gy) {
    const F4 one = {1.0f, 1.0f, 1.0f, 1.0f};
    const F4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
    const I4 odd = (h & 1) != 0;
    const F4 signOdd = odd ? -one : one;
    const F4 signTwo = (h & 2) != 0 ? -one : one;
    // 0-3: x ±1 by bit 0, y ±1 by bit 1; 4-5: x ±1, y 0; 6-7: x 0, y ±1 by bit 0.
    gx = h < 6 ? signOdd : zero;
    gy = h < 4 ? signTwo : (h < 6 ? zero : signOdd);
}

// PerlinNoise2 in every lane.
inline F4 Noise4(F4 x, F4 y) {
    const F4 one = {1.0f, 1.0f, 1.0f, 1.0f};
    const F4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
    const F4 limit = {8388608.0f, 8388608.0f, 8388608.0f, 8388608.0f};
    const I4 absMask = {0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff};
    // Floor: integral and non-finite values (magnitude 2^23 and up) come back unchanged.
    const I4 smallX = __builtin_bit_cast(F4, __builtin_bit_cast(I4, x) & absMask) < limit;
    const I4 smallY = __builtin_bit_cast(F4, __builtin_bit_cast(I4, y) & absMask) < limit;
    const F4 xs = smallX ? x : zero;
    const F4 ys = smallY ? y : zero;
    const F4 tx = __builtin_convertvector(__builtin_convertvector(xs, I4), F4);
    const F4 ty = __builtin_convertvector(__builtin_convertvector(ys, I4), F4);
    const F4 fx = smallX ? (tx > xs ? tx - one : tx) : x;
    const F4 fy = smallY ? (ty > ys ? ty - one : ty) : y;
    // The lattice square's corner, modulo 256; a lane at 2^23 or beyond takes the scalar rule's
    // 64-bit conversion instead.
    const F4 zx = smallX ? fx : zero;
    const F4 zy = smallY ? fy : zero;
    I4 xi = __builtin_convertvector(zx, I4) & 255;
    I4 yi = __builtin_convertvector(zy, I4) & 255;
    const I4 allSmall = smallX & smallY;
    if (!(allSmall[0] & allSmall[1] & allSmall[2] & allSmall[3])) {
        for (int l = 0; l < 4; ++l) {
            xi[l] = static_cast<int>(static_cast<long long>(fx[l]) & 255);
            yi[l] = static_cast<int>(static_cast<long long>(fy[l]) & 255);
        }
    }
    const F4 dx = x - fx;
    const F4 dy = y - fy;
    const F4 six = {6.0f, 6.0f, 6.0f, 6.0f};
    const F4 fifteen = {15.0f, 15.0f, 15.0f, 15.0f};
    const F4 ten = {10.0f, 10.0f, 10.0f, 10.0f};
    const F4 u = dx * dx * dx * (dx * (dx * six - fifteen) + ten);
    const F4 v = dy * dy * dy * (dy * (dy * six - fifteen) + ten);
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
    const int cx0 = xi[0], cx1 = xi[1], cx2 = xi[2], cx3 = xi[3];
    const int cy0 = yi[0], cy1 = yi[1], cy2 = yi[2], cy3 = yi[3];
    const int h0 = corners(cx0, cy0);
    const int h1 = cx1 == cx0 && cy1 == cy0 ? h0 : corners(cx1, cy1);
    const int h2 = cx2 == cx1 && cy2 == cy1 ? h1 : corners(cx2, cy2);
    const int h3 = cx3 == cx2 && cy3 == cy2 ? h2 : corners(cx3, cy3);
    const I4 h = {h0, h1, h2, h3};
    const I4 aa = h & 7, ab = (h >> 3) & 7, ba = (h >> 6) & 7, bb = (h >> 9) & 7;
    F4 gaaX, gaaY, gabX, gabY, gbaX, gbaY, gbbX, gbbY;
    Gradient(aa, gaaX, gaaY);
    Gradient(ab, gabX, gabY);
    Gradient(ba, gbaX, gbaY);
    Gradient(bb, gbbX, gbbY);
    const F4 dx1 = dx - one;
    const F4 dy1 = dy - one;
    const F4 naa = gaaX * dx + gaaY * dy;
    const F4 nba = gbaX * dx1 + gbaY * dy;
    const F4 nab = gabX * dx + gabY * dy1;
    const F4 nbb = gbbX * dx1 + gbbY * dy1;
    const F4 x1 = naa + u * (nba - naa);
    const F4 x2 = nab + u * (nbb - nab);
    return x1 + v * (x2 - x1);
}

}  // namespace perlin

}  // namespace shark
