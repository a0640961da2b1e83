#include "render/GameUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace shark {
namespace {

// The sprite shader maps texture coordinate c into the frame's rectangle, so each corner's coordinate
// must sit at that corner: (0, 0) lower left to (1, 1) upper right; and both triangles must wind the
// same way, or face culling would drop half of every fish.
TEST(GameUtilsTest, QuadCornersMatchTheirTextureCoordinatesAndWindAlike) {
    const MeshData quad = GameUtils::GenerateQuadMesh(4.0f, 2.0f);
    ASSERT_EQ(quad.Vertices.size(), 4u);
    ASSERT_EQ(quad.Uv.size(), 4u);
    ASSERT_EQ(quad.Normals.size(), 4u);
    ASSERT_EQ(quad.Triangles, (std::vector<int>{0, 2, 1, 2, 3, 1}));
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quad.Vertices[i].x / 4.0f + 0.5f, quad.Uv[i].x) << i;
        EXPECT_FLOAT_EQ(quad.Vertices[i].y / 2.0f + 0.5f, quad.Uv[i].y) << i;
        EXPECT_FLOAT_EQ(quad.Vertices[i].z, 0.0f) << i;
        EXPECT_EQ(quad.Normals[i], glm::vec3(0.0f, 0.0f, 1.0f)) << i;
    }
    // Together the two triangles cover the quad exactly once.
    float area = 0.0f;
    float firstSign = 0.0f;
    for (std::size_t t = 0; t < quad.Triangles.size(); t += 3) {
        const glm::vec3& a = quad.Vertices[quad.Triangles[t]];
        const glm::vec3& b = quad.Vertices[quad.Triangles[t + 1]];
        const glm::vec3& c = quad.Vertices[quad.Triangles[t + 2]];
        const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (t == 0) {
            firstSign = cross;
        }
        EXPECT_GT(cross * firstSign, 0.0f) << "triangle " << t / 3 << " winds the other way";
        area += 0.5f * std::abs(cross);
    }
    EXPECT_FLOAT_EQ(area, 8.0f);
}

}  // namespace
}  // namespace shark
