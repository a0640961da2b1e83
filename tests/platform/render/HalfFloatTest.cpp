#include "platform/render/HalfFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/render/RenderTypes.h"

using namespace shark;

namespace {

TEST(HalfFloat, RoundsToTheNearestHalfTiesToEven) {
    struct Case {
        float Value;
        std::uint16_t Half;
        float Back;
    };
    const Case cases[] = {
        {0.0f, 0x0000, 0.0f},
        {-0.0f, 0x8000, -0.0f},
        {1.0f, 0x3c00, 1.0f},
        {-2.0f, 0xc000, -2.0f},
        // Atlas rectangles of a 1024 × 512 sheet: k / 1024 and k / 512 are halves exactly.
        {0.0625f, 0x2c00, 0.0625f},
        {1.0f / 1024.0f, 0x1400, 1.0f / 1024.0f},
        {447.0f / 512.0f, 0x3afc, 447.0f / 512.0f},
        {2047.0f / 2048.0f, 0x3bff, 2047.0f / 2048.0f},
        // 5.6 lies between 5.5977 and 5.6016: the nearer wins.
        {5.6f, 0x459a, 5.6015625f},
        // Exactly between two halves: to the even one.
        {1.0f + 1.0f / 2048.0f, 0x3c00, 1.0f},
        {1.0f + 3.0f / 2048.0f, 0x3c02, 1.001953125f},
        // The largest half, the last value that rounds down to it, and the first that rounds past it.
        {65504.0f, 0x7bff, 65504.0f},
        {65519.0f, 0x7bff, 65504.0f},
        {65520.0f, 0x7c00, std::numeric_limits<float>::infinity()},
        {-std::numeric_limits<float>::infinity(), 0xfc00, -std::numeric_limits<float>::infinity()},
        // The smallest normal, the smallest subnormal, and half of it (a tie: to zero).
        {std::ldexp(1.0f, -14), 0x0400, std::ldexp(1.0f, -14)},
        {std::ldexp(1.0f, -24), 0x0001, std::ldexp(1.0f, -24)},
        {std::ldexp(1.0f, -25), 0x0000, 0.0f},
        {std::ldexp(1.5f, -25), 0x0001, std::ldexp(1.0f, -24)},
        {std::ldexp(3.0f, -24), 0x0003, std::ldexp(3.0f, -24)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToHalf(c.Value), c.Half) << c.Value;
        const float back = FromHalf(c.Half);
        EXPECT_EQ(back, c.Back) << c.Value;
        EXPECT_EQ(std::signbit(back), std::signbit(c.Back)) << c.Value;
    }
    EXPECT_TRUE(std::isnan(FromHalf(ToHalf(std::numeric_limits<float>::quiet_NaN()))));
}

TEST(HalfFloat, EveryHalfComesBackAsItself) {
    for (std::uint32_t h = 0; h <= 0xffff; ++h) {
        const float value = FromHalf(static_cast<std::uint16_t>(h));
        if (std::isnan(value)) continue;
        ASSERT_EQ(ToHalf(value), h) << std::hex << h;
    }
}

TEST(QuadInstanceRecord, TintChannelsAreClampedScaledTo255AndRoundedToEven) {
    struct Case {
        glm::vec4 Color;
        std::uint32_t Rgba;
    };
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f, 1.0f}, 0xffffffffu},
        {{0.0f, 0.0f, 0.0f, 0.0f}, 0x00000000u},
        // 127.5 -> 128, 63.75 -> 64, 191.25 -> 191.
        {{1.0f, 0.5f, 0.25f, 0.75f}, 0xbf4080ffu},
        // 76.5 -> 76 and 229.5 -> 230 (both ties, to even); out of range is clamped, NaN counts as 0.
        {{0.3f, 0.9f, -0.2f, 1.7f}, 0xff00e64cu},
        {{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 1.0f}, 0xff000000u},
    };
    for (const Case& c : cases) {
        QuadInstance q;
        q.SetColor(c.Color);
        EXPECT_EQ(q.Rgba, c.Rgba) << std::hex << c.Rgba;
    }
    QuadInstance q;
    q.SetColor({1.0f, 0.5f, 0.25f, 0.75f});
    EXPECT_EQ(q.Color(), glm::vec4(1.0f, 128.0f / 255.0f, 64.0f / 255.0f, 191.0f / 255.0f));
    EXPECT_EQ(QuadInstance{}.Color(), glm::vec4(1.0f));
    EXPECT_EQ(QuadInstance{}.UvRect(), glm::vec4(1.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(QuadInstance{}.Scale(), glm::vec2(1.0f));
}

}  // namespace
