#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/ImageFill.h"

using namespace shark;

namespace {
// A 200 × 100 rectangle with its lower-left corner at (-100, -50).
const UiRect Box{{-100.0f, -50.0f}, {200.0f, 100.0f}};

float Area(const std::vector<UiQuad>& quads) {
    float total = 0.0f;
    for (const UiQuad& q : quads) {
        float a = 0.0f;
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 p = q.Pos[i], n = q.Pos[(i + 1) % 4];
            a += p.x * n.y - n.x * p.y;
        }
        total += std::abs(a) * 0.5f;
    }
    return total;
}

// Texture coordinates must sit where the vertex sits in the rectangle, so the sprite is cut.
void ExpectUvFollowPositions(const std::vector<UiQuad>& quads) {
    for (const UiQuad& q : quads) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(q.Uv[i].x, (q.Pos[i].x - Box.Min.x) / Box.Size.x, 1e-5f);
            EXPECT_NEAR(q.Uv[i].y, (q.Pos[i].y - Box.Min.y) / Box.Size.y, 1e-5f);
        }
    }
}

bool Has(const UiQuad& q, glm::vec2 p) {
    for (const glm::vec2& v : q.Pos)
        if (std::abs(v.x - p.x) < 1e-3f && std::abs(v.y - p.y) < 1e-3f) return true;
    return false;
}
}  // namespace

TEST(UiFill, HorizontalAndVerticalFillsGrowFromTheirOriginEdge) {
    struct Case {
        FillMethod Method;
        int Origin;
        glm::vec4 Expected;  // min x, min y, max x, max y
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, {-100.0f, -50.0f, -40.0f, 50.0f}},
        {FillMethod::Horizontal, 1, {40.0f, -50.0f, 100.0f, 50.0f}},
        {FillMethod::Vertical, 0, {-100.0f, -50.0f, 100.0f, -20.0f}},
        {FillMethod::Vertical, 1, {-100.0f, 20.0f, 100.0f, 50.0f}},
    };
    for (const Case& c : cases) {
        const auto quads = FillQuads(Box, c.Method, c.Origin, 0.3f, true);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].Pos[0].x, c.Expected.x, 1e-4f);
        EXPECT_NEAR(quads[0].Pos[0].y, c.Expected.y, 1e-4f);
        EXPECT_NEAR(quads[0].Pos[2].x, c.Expected.z, 1e-4f);
        EXPECT_NEAR(quads[0].Pos[2].y, c.Expected.w, 1e-4f);
        ExpectUvFollowPositions(quads);
    }
    EXPECT_TRUE(FillQuads(Box, FillMethod::Horizontal, 0, 0.0f, true).empty());
    EXPECT_NEAR(Area(FillQuads(Box, FillMethod::Horizontal, 0, 7.0f, true)), 20000.0f, 0.1f);  // clamped to 1
}

TEST(UiFill, RadialFillCoversItsShareOfTheImage) {
    // At multiples of an eighth the swept share of the square-mapped rectangle equals the fill.
    for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 1.0f}) {
        for (int origin = 0; origin < 4; ++origin) {
            for (bool clockwise : {true, false}) {
                const auto quads = FillQuads(Box, FillMethod::Radial360, origin, amount, clockwise);
                EXPECT_NEAR(Area(quads), amount * 20000.0f, 0.5f)
                    << "amount " << amount << " origin " << origin << " clockwise " << clockwise;
                EXPECT_EQ(quads.size(), static_cast<std::size_t>(std::ceil(amount * 4.0f - 1e-4f)));
                ExpectUvFollowPositions(quads);
            }
        }
    }
    EXPECT_TRUE(FillQuads(Box, FillMethod::Radial360, 0, 0.0f, true).empty());
}

TEST(UiFill, RadialFillSweepsFromTheOriginInItsDirection) {
    // From the top, clockwise, a quarter: the upper-right quarter of the image.
    const auto cw = FillQuads(Box, FillMethod::Radial360, 2, 0.25f, true);
    ASSERT_EQ(cw.size(), 1u);
    EXPECT_TRUE(Has(cw[0], {0.0f, 0.0f}));
    EXPECT_TRUE(Has(cw[0], {0.0f, 50.0f}));
    EXPECT_TRUE(Has(cw[0], {100.0f, 50.0f}));
    EXPECT_TRUE(Has(cw[0], {100.0f, 0.0f}));
    // Anticlockwise it is the upper-left quarter.
    const auto ccw = FillQuads(Box, FillMethod::Radial360, 2, 0.25f, false);
    ASSERT_EQ(ccw.size(), 1u);
    EXPECT_TRUE(Has(ccw[0], {-100.0f, 50.0f}));
    EXPECT_TRUE(Has(ccw[0], {-100.0f, 0.0f}));
    // An eighth stops at the corner: a triangle (two corners on one point).
    const auto eighth = FillQuads(Box, FillMethod::Radial360, 2, 0.125f, true);
    ASSERT_EQ(eighth.size(), 1u);
    EXPECT_EQ(eighth[0].Pos[2], eighth[0].Pos[3]);
    EXPECT_TRUE(Has(eighth[0], {100.0f, 50.0f}));
    // From the bottom, a sixteenth clockwise goes left along the bottom edge (the clock hand turns
    // clockwise as seen on screen, y up).
    const auto bottom = FillQuads(Box, FillMethod::Radial360, 0, 1.0f / 16.0f, true);
    ASSERT_EQ(bottom.size(), 1u);
    EXPECT_TRUE(Has(bottom[0], {0.0f, -50.0f}));
    EXPECT_TRUE(Has(bottom[0], {-100.0f * std::tan(3.14159265f / 8.0f), -50.0f}));
}
