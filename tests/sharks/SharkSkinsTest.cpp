// The skin table: rows over the default row, the guards against a damaged table, and the shipped values
// (the same from the resource folder and from the copy built into the program).
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "sharks/SharkSkins.h"

namespace shark {
namespace {

// A value is looked for in the skin's own row, then in the default row. The two obstacle values
// may be missing from both and then stay empty instead of becoming zero, so callers must check
// them before use.
TEST(SkinTable, RowsStartFromTheDefaultRowAndUnknownSkinsGetIt) {
    const auto j = nlohmann::json::parse(R"({
        "default": {"Speed": 25, "HealthSpend": 1.2, "BoostSpeedMax": 2, "AngleMove": 8},
        "skins": {"fast": {"Speed": 30, "ObstacleKillRadius": 4}}
    })");
    std::string why;
    const auto table = SkinTable::Parse(j, why);
    ASSERT_TRUE(table) << why;
    const SkinValues& fast = table->Of("fast");
    EXPECT_EQ(fast.Speed, 30.0f);
    EXPECT_EQ(fast.HealthSpend, 1.2f) << "left out: the default row's";
    EXPECT_EQ(fast.ObstacleKillRadius, 4.0f);
    EXPECT_FALSE(fast.AvoidDistanceObstacles) << "left out everywhere: the flock keeps its own";
    EXPECT_EQ(table->Of("no_such_skin").Speed, 25.0f);
    EXPECT_FALSE(table->Of("no_such_skin").ObstacleKillRadius);
}

// Parse reports failure by an empty result and puts the reason in its second argument, with the
// path to the bad entry where there is one. A misspelt key is refused too, so it can't silently
// fall back to the default.
TEST(SkinTable, ADamagedTableIsRefusedWithTheReason) {
    struct Case {
        const char* Json;
        const char* Why;
    };
    const Case cases[] = {
        {R"([1, 2])", "not an object"},
        {R"({"default": {}})", "\"skins\""},
        {R"({"skins": {"shark": {"Speed": "fast"}}})", "skins/shark/Speed is not a number"},
        {R"({"skins": {"shark": {"Sped": 25}}})", "skins/shark/Sped is not a skin value"},
        {R"({"default": 3, "skins": {}})", "default is not an object"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(SkinTable::Parse(nlohmann::json::parse(c.Json), why)) << c.Json;
        EXPECT_NE(why.find(c.Why), std::string::npos) << c.Json << ": " << why;
    }
}

// The numbers are written out here apart from the JSON, so a changed value in the table has to be
// changed here as well.
struct ShippedSkin {
    const char* Skin;
    float Speed, HealthSpend, BoostSpeedMax, AngleMove, Avoid, KillRadius;  // < 0: not set
};

// The values each skin has always swum with.
const ShippedSkin Shipped[] = {
    {"shark", 25, 1.2f, 2.0f, 8, -1, -1},        {"hammerhead", 22, 1.1f, 2.2f, 10, -1, -1},
    {"bonnethead", 22, 1.3f, 2.0f, 7, -1, -1},   {"tigershark", 22, 1.1f, 2.5f, 3, -1, -1},
    {"whaleshark", 20, 1.0f, 2.0f, 5, -1, -1},   {"threshershark", 28, 1.6f, 2.0f, 8, -1, -1},
    {"foxshark", 30, 1.5f, 1.8f, 4, -1, 4},      {"sawfish", 30, 1.8f, 1.5f, 10, -1, 4},
    {"megalodon", 20, 1.0f, 2.0f, 5, 20, 6},     {"seal", 25, 1.2f, 2.0f, 8, -1, -1},
    {"no_such_skin", 25, 1.2f, 2.0f, 8, -1, -1},
};

// Shared by the tests below, so the resource folder and the built-in copy are held to the same
// numbers.
void ExpectShipped() {
    for (const ShippedSkin& s : Shipped) {
        SCOPED_TRACE(s.Skin);
        const SkinValues& v = SharkSkins::Of(s.Skin);
        EXPECT_EQ(v.Speed, s.Speed);
        EXPECT_EQ(v.HealthSpend, s.HealthSpend);
        EXPECT_EQ(v.BoostSpeedMax, s.BoostSpeedMax);
        EXPECT_EQ(v.AngleMove, s.AngleMove);
        // An empty optional turns into the table's -1 marker, so the check fails both when a value
        // is missing and when one appears that shouldn't be set.
        EXPECT_EQ(v.AvoidDistanceObstacles.value_or(-1.0f), s.Avoid);
        EXPECT_EQ(v.ObstacleKillRadius.value_or(-1.0f), s.KillRadius);
    }
}

TEST(SharkSkins, TheShippedTableHoldsEachSkinsValues) {
    Resources::SetRoot(SHARK_CREATURE_RESOURCES);
    // Both copies hold the same values, so the numbers alone can't show which one was read. The
    // absence of the log line shows that the folder's table wasn't rejected.
    LogCapture log;
    ExpectShipped();
    EXPECT_FALSE(log.Contains("[player] skin table"));
}

TEST(SharkSkins, AFolderWithoutTheTableSwimsWithTheBuiltInCopy) {
    TempDir dir;
    Resources::SetRoot(dir.Path());
    ExpectShipped();
}

TEST(SharkSkins, ADamagedTableIsLoggedOnceAndTheBuiltInCopyUsed) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Settings");
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before the first lookup reads it.
    std::ofstream(dir.Path() / "Settings" / "shark_skins.json") << R"({"skins": {"shark": {"Speed": "x"}}})";
    Resources::SetRoot(dir.Path());
    LogCapture log;
    ExpectShipped();
    // ExpectShipped looks up eleven skins, yet only one message may appear: a failed load is not
    // tried and reported again at each lookup.
    EXPECT_EQ(log.Count("[player] skin table not readable"), 1);
    EXPECT_TRUE(log.Contains("skins/shark/Speed is not a number"));
}

}  // namespace
}  // namespace shark
