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

}  // namespace
}  // namespace shark::test
