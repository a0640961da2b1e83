// The plane geometry of the land test and the land index that must agree with it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Random.h"
#include "world/GlobeGeometry.h"
#include "world/GlobeLand.h"

namespace shark {
namespace {

using G = GlobeGeometry;

// A 10 × 10 degree square of land with its south-west corner at (0, 0).
std::vector<glm::vec2> Square() {
    return {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
}

TEST(GlobeGeometry, ProjectionClampsToTheSegmentAndKeepsDegenerateEdges) {
    struct Case {
        glm::vec2 P, S, E, Expected;
    };
    const Case cases[] = {
        {{5, 5}, {0, 0}, {10, 0}, {5, 0}},     // inside the span
        {{-3, 4}, {0, 0}, {10, 0}, {0, 0}},    // before the start
        {{14, -2}, {0, 0}, {10, 0}, {10, 0}},  // past the end
        {{3, 3}, {1, 1}, {1, 1}, {1, 1}},      // zero length: the start point
    };
    for (const auto& c : cases) {
        const glm::vec2 q = G::ProjectPointLine2D(c.P, c.S, c.E);
        EXPECT_NEAR(q.x, c.Expected.x, 1e-5f);
        EXPECT_NEAR(q.y, c.Expected.y, 1e-5f);
        EXPECT_NEAR(G::DistancePointLine2D(c.P, c.S, c.E), glm::length(c.Expected - c.P), 1e-5f);
    }
}

TEST(GlobeGeometry, PolygonDistanceAndNearestPoint) {
    const auto sq = Square();
    EXPECT_NEAR(G::ClosestDistanceToPolygon(sq, {5, 12}), 2.0f, 1e-5f);
    EXPECT_NEAR(G::ClosestDistanceToPolygon(sq, {2, 5}), 2.0f, 1e-5f);
    EXPECT_EQ(G::ClosestDistanceToPolygon({}, {1, 1}), std::numeric_limits<float>::infinity());
    const glm::vec2 q = G::IntersectWithPolygon(sq, {3, 11});
    EXPECT_NEAR(q.x, 3.0f, 1e-5f);
    EXPECT_NEAR(q.y, 10.0f, 1e-5f);
    // Equidistant from two edges at the corner region: the earlier edge (from the last vertex) wins.
    const glm::vec2 tie = G::IntersectWithPolygon(sq, {1, 1});
    EXPECT_NEAR(tie.x, 1.0f, 1e-5f);
    EXPECT_NEAR(tie.y, 0.0f, 1e-5f);
    const glm::vec2 none = G::IntersectWithPolygon({}, {7, 8});
    EXPECT_EQ(none, glm::vec2(7, 8));
}

TEST(GlobeGeometry, MarginCountsNearCoastAsLand) {
    const auto sq = Square();
    struct Case {
        glm::vec2 P;
        bool Inside;
    };
    const Case cases[] = {
        {{5, 5}, true},         // inside
        {{5, 10.009f}, true},   // outside, within 0.01 of the coast
        {{5, 10.011f}, false},  // just beyond the margin
        {{-0.005f, 3}, true},  {{-0.02f, 3}, false}, {{20, 20}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(G::IsInsidePolygon(sq, c.P, G::LandMargin), c.Inside) << c.P.x << "," << c.P.y;
}

TEST(GlobeGeometry, CrossingTestEitherWindingAndConcave) {
    // A U shape opening to the north; the notch is sea.
    std::vector<glm::vec2> u = {{0, 0}, {0, 9}, {9, 9}, {9, 6}, {3, 6}, {3, 3}, {9, 3}, {9, 0}};
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(G::IsInsidePolygon(u, {1, 4.5f}, 0.0f));
        EXPECT_FALSE(G::IsInsidePolygon(u, {6, 4.5f}, 0.0f));
        EXPECT_TRUE(G::IsInsidePolygon(u, {6, 1.5f}, 0.0f));
        std::reverse(u.begin(), u.end());
    }
}

TEST(GlobeGeometry, LatLonToVectorPutsLatitude90OnTop) {
    const glm::vec3 top = G::LatLonToVector(90, 0, 2);
    EXPECT_NEAR(top.y, 2.0f, 1e-5f);
    EXPECT_NEAR(glm::length(G::LatLonToVector(-35, 123, 2)), 2.0f, 1e-5f);
    const glm::vec3 eq = G::LatLonToVector(0, 90, 1);
    EXPECT_NEAR(eq.x, 0.0f, 1e-5f);
    EXPECT_NEAR(eq.z, -1.0f, 1e-5f);
}

// The indexed land test must give the same answer as the plain walk over every polygon, also with
// the longitude one or more turns away.
TEST(GlobeLand, IndexAgreesWithThePlainWalk) {
    Rng rng(7);
    std::vector<GlobePolygons> polygons;
    for (int k = 0; k < 40; ++k) {
        GlobePolygons p;
        const glm::vec2 c{rng.Range(-60.0f, 60.0f), rng.Range(-170.0f, 170.0f)};
        const int n = rng.Range(3, 40);
        for (int i = 0; i < n; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            const float r = rng.Range(0.5f, 6.0f);
            p.Points.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
        }
        polygons.push_back(p);
    }
    polygons.push_back({});  // ignored
    const GlobeLand land(polygons);
    auto walk = [&](glm::vec2 p) {
        for (const auto& poly : polygons)
            if (!poly.Points.empty() && G::IsInsidePolygon(poly.Points, p, G::LandMargin)) return true;
        return false;
    };
    int inside = 0;
    for (int i = 0; i < 6000; ++i) {
        const glm::vec2 p{rng.Range(-70.0f, 70.0f), rng.Range(-180.0f, 180.0f)};
        const bool expected = walk(p);
        inside += expected;
        ASSERT_EQ(land.InsideLand(p.x, p.y), expected) << p.x << "," << p.y;
        ASSERT_EQ(land.InsideLand(p.x, p.y + 720.0f), expected) << p.x << "," << p.y;
        ASSERT_EQ(land.InsideLand(p.x, p.y - 360.0f), expected) << p.x << "," << p.y;
    }
    EXPECT_GT(inside, 60);  // the sample really reached land
}

TEST(GlobeLand, LandAcrossTheSeamCountsFromBothSides) {
    // A strip unwrapped past 180 (as eastern Siberia is) and a ring that stops just short of -180.
    const GlobeLand land({GlobePolygons{{{60, 170}, {60, 190}, {70, 190}, {70, 170}}},
                          GlobePolygons{{{10, -179.995f}, {10, -170}, {20, -170}, {20, -179.995f}}}});
    EXPECT_TRUE(land.InsideLand(65, 185));
    EXPECT_TRUE(land.InsideLand(65, -175));  // the same place one turn back
    EXPECT_TRUE(land.InsideLand(65, -175 + 3600));
    EXPECT_FALSE(land.InsideLand(65, -165));
    EXPECT_TRUE(land.InsideLand(15, 179.999f));  // within the margin across the seam
    EXPECT_FALSE(land.InsideLand(15, 179.98f));
    const GlobeLand::Hit hit = land.Find(65, -175 + 720);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Polygon, 0);
    EXPECT_FLOAT_EQ(-175 + 720 + hit.LongitudeOffset, 185.0f);
}

TEST(GlobeLand, EmptyLandHasNoLandAndBadRingsAreSkipped) {
    EXPECT_FALSE(GlobeLand().InsideLand(0, 0));
    std::string error;
    const auto land = GlobeLand::FromJson(nlohmann::json::parse(R"({"rings": [
        [[0, 0], [0, 1], [1, 1]], [[0, 0], "x"], [[5, 5], [5, 6], [6, 6]]]})"),
                                          error);
    ASSERT_TRUE(land);
    EXPECT_EQ(land->Polygons().size(), 2u);
    EXPECT_NE(error.find("1 malformed"), std::string::npos);
    EXPECT_FALSE(GlobeLand::FromJson(nlohmann::json::parse("[1, 2]"), error));
    EXPECT_FALSE(land->InsideLand(std::nanf(""), 0));
}

}  // namespace
}  // namespace shark
