/*
 * Checks that the noise is zero at whole coordinates, stays bounded, and comes out of the
 * four-lane version exactly as from four single calls. Equality is exact, so a rounding difference
 * between the two versions fails.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "schools/PerlinNoise.h"

namespace shark::test {
namespace {

TEST(PerlinNoise, ZeroOnTheLatticeBoundedAndTheSameFourAtATime) {
    EXPECT_EQ(PerlinNoise2(3.0f, -7.0f), 0.0f);
    float lo = 0.0f, hi = 0.0f;
    for (int i = 0; i < 4000; i += 4) {
        float x[4], y[4], four[4];
        for (int l = 0; l < 4; ++l) {
            // Each sample moves about 0.1 in x and 0.06 in y, so the 4000 samples cross some 400
            // by 237 lattice squares.
            x[l] = -40.0f + 0.0137f * static_cast<float>(i + l) * 7.3f;
            y[l] = 25.0f - 0.0191f * static_cast<float>(i + l) * 3.1f;
        }
        PerlinNoise2x4(x, y, four);
        for (int l = 0; l < 4; ++l) {
            const float one = PerlinNoise2(x[l], y[l]);
            EXPECT_EQ(four[l], one);
            lo = std::fmin(lo, one);
            hi = std::fmax(hi, one);
        }
    }
    EXPECT_GE(lo, -1.05f);
    EXPECT_LE(hi, 1.05f);
    EXPECT_LT(lo, -0.3f);  // it does vary
    EXPECT_GT(hi, 0.3f);
}

// The large values probe the conversion to whole squares: from 8388608 = 2^23 on, a float has no
// fraction, and 2.1e9 lies just inside the 32-bit integer range.
TEST(PerlinNoise, FourAtATimeMatchesEverywhere) {
    // Negative, fractional, integral, far-away and mixed lanes, lanes sharing a square and not.
    const float cases[][2][4] = {
        {{-0.5f, -0.25f, -1.0f, -255.5f}, {0.75f, -0.75f, 2.0f, 300.25f}},
        {{1e6f + 0.5f, -1e6f, 8388607.5f, 8388608.0f}, {3.5f, 3.5f, -8388607.5f, -8388608.0f}},
        {{2.1e9f, -2.1e9f, 1e-30f, -1e-30f}, {0.0f, 7.0f, -0.0f, 255.999f}},
        {{12.3f, 12.31f, 12.32f, 13.9f}, {-4.4f, -4.41f, -4.42f, -4.43f}},
        {{256.0f, 511.75f, -256.25f, 65536.5f}, {-512.5f, 1023.0f, 0.5f, -65536.5f}},
    };
    for (const auto& c : cases) {
        float four[4];
        PerlinNoise2x4(c[0], c[1], four);
        for (int l = 0; l < 4; ++l) {
            EXPECT_EQ(four[l], PerlinNoise2(c[0][l], c[1][l])) << c[0][l] << ", " << c[1][l];
        }
    }
}

}  // namespace
}  // namespace shark::test
