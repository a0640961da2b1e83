// `shark-tools chunk`: the JSON designers read is the plan the game builds.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "ChunkCommand.h"
#include "platform/Resources.h"
#include "world/GlobeLand.h"

namespace shark {
namespace {

// The command and PlanChunk get the same options and land, so the JSON is checked against the plan
// itself and only the first object is pinned to literal numbers. Counts are asserted before any
// indexing, because j["objects"][0] needs at least one object.
TEST(ChunkCommand, PrintsTheSeededLayoutAndTheSharksApart) {
    Resources::SetRoot(SHARK_RESOURCES);
    const auto land = GlobeLand::Load("geo/land");
    ASSERT_NE(land, nullptr);
    ChunkCommandOptions o;
    o.Latitude = -20;
    o.Longitude = 10;
    o.Mission = 60;
    o.Budget = 1000.0f;
    std::ostringstream out, err;
    ASSERT_EQ(RunChunkCommand(o, land.get(), out, err), 0);
    const auto j = nlohmann::json::parse(out.str());
    // Planning a second time gives a fair comparison only while the same options and land yield
    // the same plan, so a draw from shared random state would break this test.
    const ChunkPlan plan = PlanChunk(o, land.get());
    EXPECT_FALSE(j["isLand"].get<bool>());
    EXPECT_EQ(j["theme"], plan.Theme);
    ASSERT_EQ(j["objects"].size(), plan.Objects.size());
    ASSERT_EQ(j["sharks"].size(), plan.Sharks.size());
    const auto& first = j["objects"][0];
    EXPECT_EQ(first["template"], "Prefab/Env/E20");
    // GameMapTest expects the same x (163.372) and the same second turn component for the first
    // rock of cell (-20, 10) at budget 1000. A change to the layout draws has to update both
    // files.
    EXPECT_FLOAT_EQ(first["x"].get<float>(), 163.3719940185547f);
    EXPECT_FLOAT_EQ(first["turn"][1].get<float>(), 0.15192270278930664f);
    int spawns = 0;
    // contains() yields a bool, so each piece with a "fish" entry adds one.
    for (const auto& p : j["objects"]) spawns += p.contains("fish");
    EXPECT_GT(spawns, 0);
    for (const auto& s : j["sharks"]) EXPECT_EQ(s["template"], "Prefab/Hunter");

    // Inland the cell is empty; bad numbers are refused.
    o.Latitude = 50;
    const ChunkPlan inland = PlanChunk(o, land.get());
    EXPECT_TRUE(inland.IsLand);
    EXPECT_TRUE(inland.Objects.empty());
    // The latitude is still 50 here, a cell that planned without trouble above, so the 2 comes
    // from the negative budget alone.
    o.Budget = -1.0f;
    EXPECT_EQ(RunChunkCommand(o, land.get(), out, err), 2);
}

// The limits are inclusive: 90 and -90 succeed, while 91 and -91 are refused with code 2.
TEST(ChunkCommand, ALatitudePastAPoleIsRefusedByName) {
    Resources::SetRoot(SHARK_RESOURCES);
    const auto land = GlobeLand::Load("geo/land");
    ASSERT_NE(land, nullptr);
    const struct {
        int Latitude;
        int Code;
    } cases[] = {{999, 2}, {91, 2}, {-91, 2}, {90, 0}, {-90, 0}};
    for (const auto& c : cases) {
        ChunkCommandOptions o;
        o.Latitude = c.Latitude;
        o.Longitude = 725;  // two turns and 5 degrees: a real meridian
        o.Budget = 100.0f;
        std::ostringstream out, err;
        EXPECT_EQ(RunChunkCommand(o, land.get(), out, err), c.Code) << c.Latitude;
        // The accepted poles have no error text to compare; the checks below are for refusals,
        // which leave the output stream empty and name the offending option and value.
        if (c.Code == 0) continue;
        EXPECT_EQ(out.str(), "") << c.Latitude;
        EXPECT_EQ(err.str(),
                  "chunk: --lat " + std::to_string(c.Latitude) + " is not a latitude (-90 to 90 degrees)\n");
    }
}

// The cell at (30, -10) holds the city as its single object even with a budget of 1000. Five
// degrees further east, one cell over, the plan has no objects.
TEST(ChunkCommand, ShowsTheLostCityWhereTheGameBuildsIt) {
    Resources::SetRoot(SHARK_RESOURCES);
    const auto land = GlobeLand::Load("geo/land");
    ASSERT_NE(land, nullptr);
    ChunkCommandOptions o;
    o.Latitude = 30;
    o.Longitude = -10;
    o.Mission = 20;
    o.Budget = 1000.0f;
    const ChunkPlan plan = PlanChunk(o, land.get());
    ASSERT_EQ(plan.Objects.size(), 1u);
    EXPECT_EQ(plan.Objects[0].Template, "Prefab/Env/Atlantis");
    o.Longitude = -5;
    EXPECT_TRUE(PlanChunk(o, land.get()).Objects.empty());
}

}  // namespace
}  // namespace shark
