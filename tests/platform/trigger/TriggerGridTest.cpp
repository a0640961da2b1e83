/*
 * Tests the search for overlapping spheres by comparing the grid's pair keys with answers found
 * without a grid. Random scatters are checked against a direct test of every pair, and hand-made
 * cases cover touching, shared owners, odd numbers and very large spheres. Proxies go in as a
 * plain list and keys come back unsorted, so comparisons of longer lists sort both sides first.
 * Some tests keep the grid after a search to read the cell size or the number of big spheres it
 * settled on.
 */
#include "platform/trigger/TriggerGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/Random.h"

namespace shark {
namespace {

using Proxy = TriggerGrid::Proxy;

// Works on its own copy, so the caller still has the list in the order it was found.
std::vector<std::uint64_t> Sorted(std::vector<std::uint64_t> keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Every pair, tested directly: what the grid must agree with.
std::vector<std::uint64_t> AllPairs(const std::vector<Proxy>& proxies) {
    std::vector<std::uint64_t> keys;
    // Starting j after i visits each pair once, so this list has no duplicates of its own.
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        for (std::size_t j = i + 1; j < proxies.size(); ++j) {
            const Proxy& a = proxies[i];
            const Proxy& b = proxies[j];
            if (a.Owner == b.Owner) continue;
            const glm::vec3 d = a.Center - b.Center;
            const float reach = a.Radius + b.Radius;
            // Compares squares to avoid a root, which holds only while the reach is not negative;
            // the scatters draw positive radii. Equality counts as an overlap.
            if (d.x * d.x + d.y * d.y + d.z * d.z <= reach * reach)
                keys.push_back(TriggerGrid::PairKey(a.Slot, b.Slot));
        }
    }
    return Sorted(keys);
}

// Returns the keys just as the grid gave them, so a pair reported twice stays visible. The caller
// passes the grid in and can ask it about this search afterwards.
std::vector<std::uint64_t> GridPairs(TriggerGrid& grid, const std::vector<Proxy>& proxies) {
    std::vector<std::uint64_t> keys;
    grid.FindPairs(proxies, keys);
    return keys;
}

// One random layout. The first BigCount spheres get BigRadius, the others a radius between the two
// limits.
struct Scatter {
    std::string Name;
    int Count;
    float Spread;  // half the side of the box the centres are drawn from
    float Flat;    // half the height of that box
    float MinRadius, MaxRadius;
    int BigCount;
    float BigRadius;
};

class GridAgreesWithAllPairs : public testing::TestWithParam<Scatter> {};

TEST_P(GridAgreesWithAllPairs, SamePairsEachOnce) {
    const Scatter& s = GetParam();
    // The fixed seed gives the same scatter on each run, so a failure can be repeated.
    Rng rng(1234);
    std::vector<Proxy> proxies;
    // With Count 600 the slots fall 3000, 2997, down to 1203, so they are unique and above zero.
    // Owners run 0, 0, 0, 1, 1, 1 and so on, which makes some overlaps forbidden.
    for (int i = 0; i < s.Count; ++i) {
        const glm::vec3 c{rng.Range(-s.Spread, s.Spread), rng.Range(-s.Flat, s.Flat),
                          rng.Range(-s.Spread, s.Spread)};
        const float r = i < s.BigCount ? s.BigRadius : rng.Range(s.MinRadius, s.MaxRadius);
        // Slots out of order and owners shared by neighbours, as a scene hands them over.
        proxies.push_back(
            {c, r, static_cast<std::uint64_t>(i / 3), static_cast<std::uint32_t>(5 * s.Count - 3 * i)});
    }
    TriggerGrid grid;
    const auto found = GridPairs(grid, proxies);
    const auto sorted = Sorted(found);
    // Sorting puts equal keys side by side, so one look at neighbours finds a duplicate.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a pair was reported twice";
    EXPECT_EQ(sorted, AllPairs(proxies));
    EXPECT_FALSE(sorted.empty()) << "the scatter should produce some overlaps";
    // Radii that merely vary, as in MixedRadii, must not be counted as big.
    EXPECT_EQ(grid.BigCount(), static_cast<std::size_t>(s.BigCount));
}

// The layouts differ in what they strain: no height at all, crowding, radii from 0.1 to 40, a few
// spheres far larger than the rest, and centres on both sides of zero.
INSTANTIATE_TEST_SUITE_P(Scatters, GridAgreesWithAllPairs,
                         testing::Values(Scatter{"Plane", 600, 300, 0, 2, 20, 0, 0},
                                         Scatter{"Dense", 400, 40, 40, 1, 6, 0, 0},
                                         Scatter{"MixedRadii", 500, 200, 30, 0.1f, 40, 0, 0},
                                         Scatter{"WithBigAreas", 500, 300, 5, 2, 10, 4, 150},
                                         Scatter{"NegativeCorner", 300, 2, 2, 0.05f, 0.3f, 0, 0}),
                         [](const auto& info) { return info.param.Name; });

TEST(TriggerGrid, OneLargeSphereAgainstManySmall) {
    std::vector<Proxy> proxies;
    // Slot 0 and owner 0 belong to the large sphere; the small ones count from 1, each with an
    // owner of its own.
    proxies.push_back({{0, 0, 0}, 100.0f, 0, 0});
    std::vector<std::uint64_t> expected;
    std::uint32_t slot = 1;
    for (int x = -30; x <= 30; ++x) {
        for (int z = -30; z <= 30; ++z) {
            const glm::vec3 c{x * 5.0f, 0.0f, z * 5.0f};
            proxies.push_back({c, 1.0f, slot, slot});
            // The reach is 100 + 1. A centre at (100, 10) is about 100.5 away and counts; (100,
            // 15) is about 101.1 away and does not. No centre lies at exactly 101, so rounding
            // cannot tip a case.
            if (std::sqrt(c.x * c.x + c.z * c.z) <= 101.0f) expected.push_back(TriggerGrid::PairKey(0, slot));
            ++slot;
        }
    }
    TriggerGrid grid;
    const auto found = Sorted(GridPairs(grid, proxies));
    EXPECT_EQ(grid.BigCount(), 1u);
    EXPECT_EQ(found, Sorted(expected));
}

TEST(TriggerGrid, PairSharingManyCellsIsReportedOnce) {
    // Most spheres are tiny, so the cell is tiny and these two, just under the big limit, share many cells.
    std::vector<Proxy> proxies;
    // Ten apart with a reach of 1, so these never pair among themselves.
    for (std::uint32_t i = 0; i < 20; ++i) proxies.push_back({{1000.0f + i * 10.0f, 0, 0}, 0.5f, i, i});
    TriggerGrid grid;
    // Run only to learn the cell size that these radii lead to; the pairs are ignored.
    GridPairs(grid, proxies);
    const float cell = grid.CellSize();
    // Makes the diameter 0.98 of BigSphereCells cells. It is worked out from the measured cell, so
    // the case survives a change of that constant.
    const float radius = 0.49f * TriggerGrid::BigSphereCells * cell;
    proxies.push_back({{0.3f * cell, 0.2f, 0.1f * cell}, radius, 100, 100});
    proxies.push_back({{0.6f * cell, 0.4f, 0.2f * cell}, radius, 101, 101});
    const auto found = GridPairs(grid, proxies);
    EXPECT_FLOAT_EQ(grid.CellSize(), cell) << "the two big ones must not move the median";
    EXPECT_EQ(grid.BigCount(), 0u);
    // The whole list is compared, so a second report of the same pair would fail as well.
    EXPECT_EQ(found, std::vector<std::uint64_t>{TriggerGrid::PairKey(100, 101)});
}

struct TwoSpheres {
    std::string Name;
    Proxy A, B;
    bool Overlap;
};

// Carries the parameter; the grid is made afresh in the test body.
class TwoSphereCases : public testing::TestWithParam<TwoSpheres> {};

TEST_P(TwoSphereCases, OverlapRule) {
    const TwoSpheres& c = GetParam();
    TriggerGrid grid;
    const auto found = GridPairs(grid, {c.A, c.B});
    // One pair is the most two spheres can give, so the count also catches a double report.
    EXPECT_EQ(found.size(), c.Overlap ? 1u : 0u);
}

// A comparison with NaN is false, so such a radius can slip past a check written the wrong way
// round.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// TouchingDiagonally is the 3-4-5 triangle against 2.5 + 2.5. BoxesOverlapSpheresDoNot is about
// 2.12 apart with a reach of 2. NegativeRadius would pass the plain sum test, as distance 0 is
// within -1 + 2, so it has to be refused on its own. FarOut uses 3e9, more than a signed 32-bit
// integer can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoSphereCases,
    testing::Values(TwoSpheres{"Touching", {{0, 0, 0}, 2, 1, 0}, {{4, 0, 0}, 2, 2, 1}, true},
                    TwoSpheres{"TouchingOnCellBorder", {{-2, 0, 0}, 2, 1, 0}, {{2, 0, 0}, 2, 2, 1}, true},
                    TwoSpheres{"TouchingDiagonally", {{0, 0, 0}, 2.5f, 1, 0}, {{3, 4, 0}, 2.5f, 2, 1}, true},
                    TwoSpheres{"JustApart", {{0, 0, 0}, 2, 1, 0}, {{4.001f, 0, 0}, 2, 2, 1}, false},
                    TwoSpheres{
                        "BoxesOverlapSpheresDoNot", {{0, 0, 0}, 1, 1, 0}, {{1.5f, 1.5f, 0}, 1, 2, 1}, false},
                    TwoSpheres{"PointsTogether", {{7, 7, 7}, 0, 1, 0}, {{7, 7, 7}, 0, 2, 1}, true},
                    TwoSpheres{"SameOwner", {{0, 0, 0}, 2, 5, 0}, {{1, 0, 0}, 2, 5, 1}, false},
                    TwoSpheres{"NegativeRadius", {{0, 0, 0}, -1, 1, 0}, {{0, 0, 0}, 2, 2, 1}, false},
                    TwoSpheres{"NaNRadius", {{0, 0, 0}, NaN, 1, 0}, {{0, 0, 0}, 2, 2, 1}, false},
                    TwoSpheres{"InfiniteCentre", {{Inf, 0, 0}, 1, 1, 0}, {{0, 0, 0}, 2, 2, 1}, false},
                    TwoSpheres{"FarOut", {{3e9f, 0, 0}, 1, 1, 0}, {{3e9f, 0, 0}, 1, 2, 1}, true}),
    [](const auto& info) { return info.param.Name; });

// No pair is possible here; the empty list also leaves the grid without a single radius to size
// its cells by.
TEST(TriggerGrid, EmptyAndSingleInputs) {
    TriggerGrid grid;
    EXPECT_TRUE(GridPairs(grid, {}).empty());
    EXPECT_TRUE(GridPairs(grid, {Proxy{{0, 0, 0}, 1, 1, 0}}).empty());
}

}  // namespace
}  // namespace shark
