// Where the landmarks are built: the nearest sea cell along a landmark's latitude, on made-up coasts
// (fixtures/landmarks/land.json) and on the shipped coastlines, and the chunk plan that follows it.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/Random.h"
#include "platform/Resources.h"
#include "world/ChunkPlan.h"
#include "world/GameMap.h"
#include "world/GlobeLand.h"
#include "world/Landmarks.h"

namespace shark {
namespace {

std::shared_ptr<const GlobeLand> FixtureLand() {
    std::ifstream file(std::string(SHARK_LANDMARK_FIXTURES) + "/land.json");
    std::string error;
    auto land = GlobeLand::FromJson(nlohmann::json::parse(file), error);
    EXPECT_EQ(error, "");
    return land;
}

std::shared_ptr<const GlobeLand> ShippedLand() {
    Resources::SetRoot(SHARK_RESOURCES);
    return GlobeLand::Load("geo/land");
}

CellIsLand TestOf(std::shared_ptr<const GlobeLand> land) {
    return [land](int lat, int lon) {
        return land->InsideLand(static_cast<float>(lat), static_cast<float>(lon));
    };
}

ChunkPlanInput Cell(int lat, int lon, const CellIsLand& land) {
    ChunkPlanInput in;
    in.Latitude = lat;
    in.Longitude = lon;
    in.IsLand = land && land(lat, lon);
    in.Hash = GameMap::ChunkHash(lat, lon);
    in.Mission = 12;
    in.MaxFishes = 3000.0f;
    in.Hunters = GameMap::HunterLimit(12, false);
    in.RewardedAdReady = true;
    in.LandAt = land;
    return in;
}

ChunkPlan Plan(const ChunkPlanInput& in) {
    Rng shared(7);
    return MakeChunkPlan(in, shared);
}

TEST(LandmarkCells, NearestSeaCellAlongTheLatitudeOnTheChunkGrid) {
    const auto land = FixtureLand();
    ASSERT_TRUE(land);
    const CellIsLand isLand = TestOf(land);
    struct Case {
        const char* What;
        int Lat, Lon;
        std::optional<int> Sea;
    };
    // The coasts of the fixture along each latitude, in chunk cells (5 degrees):
    //   30: land at -5 only; 40: land at -15, -10, -5; 50: land at -10 … 5;
    //   60: land at 170 … 180 and -180 … -175 (across the seam).
    const Case cases[] = {
        {"sea stays where it was designed", 35, -5, -5},
        {"sea beside a coast stays too", 30, -10, -10},
        {"sea on both sides, one cell each: the western one", 30, -5, -10},
        {"the east is nearer", 40, -5, 0},
        {"two cells west, the east still land", 50, -5, -15},
        {"from the east edge of a coast", 50, 5, 10},
        {"across the seam, a turn on", 60, 180, 190},
        {"just inside the seam's western coast", 60, 170, 165},
    };
    for (const Case& c : cases) EXPECT_EQ(NearestSeaLongitude(c.Lat, c.Lon, isLand), c.Sea) << c.What;
}

TEST(LandmarkCells, NoLandKeepsTheDesignAndAllLandHasNoCell) {
    EXPECT_EQ(NearestSeaLongitude(30, -5, CellIsLand{}), -5);
    int asked = 0;
    const CellIsLand everywhere = [&asked](int, int) {
        ++asked;
        return true;
    };
    EXPECT_EQ(NearestSeaLongitude(30, -5, everywhere), std::nullopt);
    EXPECT_EQ(asked, 72) << "every cell of the circle once: 360 / 5";
    EXPECT_EQ(LandmarkAt(30, -5, everywhere), nullptr);
    EXPECT_EQ(LandmarkAt(30, 175, everywhere), nullptr);
}

TEST(LandmarkCells, OnTheShippedCoastsAtlantisLeavesTheAtlasAndBermudaStays) {
    const auto land = ShippedLand();
    ASSERT_TRUE(land);
    const CellIsLand isLand = TestOf(land);
    // The designed Atlantis cell lies in the Moroccan Atlas; the next chunk cell west is off Agadir.
    EXPECT_TRUE(isLand(30, -5));
    EXPECT_FALSE(isLand(30, -10));
    EXPECT_EQ(NearestSeaLongitude(30, -5, isLand), -10);
    EXPECT_EQ(NearestSeaLongitude(25, -75, isLand), -75);
    struct Case {
        int Lat, Lon;
        const char* Template;  // null: no landmark
    };
    const Case cases[] = {
        {30, -10, "Prefab/Env/Atlantis"}, {30, -5, nullptr},  {30, -15, nullptr}, {35, -10, nullptr},
        {25, -75, "Prefab/Env/Bermuda"},  {25, -80, nullptr}, {25, -10, nullptr},
    };
    for (const Case& c : cases) {
        const Landmark* l = LandmarkAt(c.Lat, c.Lon, isLand);
        if (!c.Template) {
            EXPECT_EQ(l, nullptr) << c.Lat << "," << c.Lon;
        } else {
            ASSERT_NE(l, nullptr) << c.Lat << "," << c.Lon;
            EXPECT_STREQ(l->Template, c.Template);
        }
    }
}

TEST(LandmarkCells, TheChunkPlanBuildsTheLandmarkInItsSeaCell) {
    const auto land = ShippedLand();
    ASSERT_TRUE(land);
    const CellIsLand isLand = TestOf(land);

    const ChunkPlan atlantis = Plan(Cell(30, -10, isLand));
    EXPECT_FALSE(atlantis.IsLand);
    EXPECT_GE(atlantis.Theme, 1);
    ASSERT_EQ(atlantis.Objects.size(), 1u) << "the landmark and nothing else";
    EXPECT_EQ(atlantis.Objects[0].Kind, ChunkPlacementKind::Landmark);
    EXPECT_EQ(atlantis.Objects[0].Template, "Prefab/Env/Atlantis");
    EXPECT_TRUE(atlantis.Sharks.empty());

    const ChunkPlan designed = Plan(Cell(30, -5, isLand));
    EXPECT_TRUE(designed.IsLand);
    EXPECT_TRUE(designed.Objects.empty());

    const ChunkPlan bermuda = Plan(Cell(25, -75, isLand));
    ASSERT_EQ(bermuda.Objects.size(), 1u);
    EXPECT_EQ(bermuda.Objects[0].Template, "Prefab/Env/Bermuda");

    // Without a land test nothing is land, and the cell off Agadir is an ordinary chunk.
    EXPECT_GT(Plan(Cell(30, -10, CellIsLand{})).Objects.size(), 1u);
    // The same cell on other coastlines: where the fixture's coast covers -5, the landmark moves west.
    const CellIsLand fixture = TestOf(FixtureLand());
    const ChunkPlan moved = Plan(Cell(30, -10, fixture));
    ASSERT_EQ(moved.Objects.size(), 1u);
    EXPECT_EQ(moved.Objects[0].Template, "Prefab/Env/Atlantis");
}

}  // namespace
}  // namespace shark
