/*
 * Checks the tuning table of GameConfig and the remote switches read through it. Init or
 * InitDefaults fills the table, and the typed readers then convert a stored value or hand back the
 * caller's fallback. The mission catalogue is one of the table's entries; which text it holds is
 * decided from the remote values at the moment the table is built, so those must be delivered
 * first. The AB switches work differently: they look at the remote values on every call and need
 * no table.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TempDir.h"
#include "core/GameConfig.h"
#include "platform/Log.h"
#include "platform/RemoteSwitches.h"
#include "platform/Resources.h"

using namespace shark;

namespace {
// Plays a complete answer from the service: StartWaiting comes first, then Deliver hands over the
// map. Tests that deliver more than once call RemoteSwitches::Reset in between, so a result
// depends on the latest map alone.
void RemoteValues(std::map<std::string, std::string> values) {
    RemoteSwitches::StartWaiting();
    RemoteSwitches::Deliver(std::move(values));
}

}  // namespace

TEST(GameConfigTable, FallbacksBeforeInitBuiltInValuesAfter) {
    // The fallback 120 differs from the built-in 400 checked below, so the two sources cannot be
    // confused.
    EXPECT_EQ(GameConfig::IntValue(GameConfig::c_idle_coins_hour, 120), 120);
    EXPECT_EQ(GameConfig::c_missions_def(), "{}");
    EXPECT_EQ(GameConfig::StringValue(GameConfig::c_missions, GameConfig::c_missions_def()), "{}");

    LogCapture log;
    GameConfig::Init();
    EXPECT_EQ(log.Count("[settings] init"), 1);
    // Keys are spelled out here rather than taken from the constants, which ties the constants to
    // the actual key text.
    EXPECT_EQ(GameConfig::IntValue("idle_coins_hour", 120), 400);
    // Stored as an integer and read as a double; the reader converts instead of giving the
    // fallback 50.
    EXPECT_EQ(GameConfig::DoubleValue("power_value_a", 50), 120.0);
    EXPECT_EQ(GameConfig::DoubleValue("power_price_b", 1.61), 2.35);
    EXPECT_EQ(GameConfig::FloatValue("health_drain", 0.5f), 0.25f);
    EXPECT_EQ(GameConfig::FloatValue("map_area", 1.0f), 500.0f);
    EXPECT_EQ(GameConfig::StringValue("missions", "{}"), GameConfig::c_missions_def());
    EXPECT_NE(GameConfig::c_missions_def(), "{}");
    // A key the table does not have still gives the caller's fallback.
    EXPECT_EQ(GameConfig::IntValue("no_such_key", -3), -3);

    // Rebuilding keeps the table whole rather than appending to it.
    GameConfig::InitDefaults();
    EXPECT_EQ(GameConfig::IntValue("idle_coins_hour", 120), 400);
}

TEST(GameConfigTable, EveryKeyHoldsItsBuiltInKindAndValue) {
    GameConfig::Init();
    struct Row {
        const char* Key;
        bool IsInt;
        double Value;
    };
    // IsInt marks the entries kept as integers. The kind matters when a value is read as text,
    // because an integer must come out without a decimal point.
    const Row rows[] = {
        {GameConfig::c_idle_coins_hour, true, 400}, {GameConfig::c_power_price_b, false, 2.35},
        {GameConfig::c_power_price_c, false, 6.57}, {GameConfig::c_power_value_a, true, 120},
        {GameConfig::c_power_value_b, false, 1.21}, {GameConfig::c_power_value_c, false, 1.42},
        {GameConfig::c_fish_price_a, false, 0.0},   {GameConfig::c_fish_price_b, false, 2.4},
        {GameConfig::c_fish_price_c, false, 5.9},   {GameConfig::c_fish_tank_a, false, 1000.0},
        {GameConfig::c_fish_tank_b, false, 1.9},    {GameConfig::c_fish_tank_c, false, 3.14},
        {GameConfig::c_bonus_price_a, false, 0.0},  {GameConfig::c_bonus_price_b, false, 2.3},
        {GameConfig::c_bonus_price_c, false, 5.15}, {GameConfig::c_bonus_value_a, true, 100},
        {GameConfig::c_bonus_value_b, false, 1.23}, {GameConfig::c_bonus_value_c, false, 3.14},
        {GameConfig::c_skin_price_a, true, 1500},   {GameConfig::c_skin_price_b, false, 2.0},
        {GameConfig::c_skin_price_c, true, 1500},   {GameConfig::c_ads_for_life, true, 0},
        {GameConfig::c_levels_fish_a, true, 600},   {GameConfig::c_levels_fish_b, false, 0.62},
        {GameConfig::c_levels_fish_c, true, 7},     {GameConfig::c_map_area, true, 500},
        {GameConfig::c_health_drain, false, 0.25},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Key);
        EXPECT_TRUE(GameConfig::HasKey(r.Key));
        // No row holds -1, so getting the fallback back can't pass for a real value.
        EXPECT_EQ(GameConfig::DoubleValue(r.Key, -1), r.Value);
        if (r.IsInt) {
            // The cast to int keeps std::to_string from writing decimals: 400 becomes "400", where
            // the double would become "400.000000".
            EXPECT_EQ(GameConfig::StringValue(r.Key, ""), std::to_string(static_cast<int>(r.Value)));
        }
    }
    EXPECT_EQ(GameConfig::StringValue(GameConfig::c_power_price_b, ""), "2.35");
    EXPECT_EQ(GameConfig::StringValue(GameConfig::c_idle_coins_hour, ""), "400");
}

TEST(GameConfigTable, ConversionsBetweenKinds) {
    GameConfig::Init();
    // Doubles read as integers round to the nearest, halves to even.
    EXPECT_EQ(GameConfig::IntValue(GameConfig::c_power_price_c, 0), 7);  // 6.57
    EXPECT_EQ(GameConfig::IntValue(GameConfig::c_power_price_b, 0), 2);  // 2.35
    EXPECT_EQ(GameConfig::IntValue(GameConfig::c_fish_price_b, 0), 2);   // 2.4
    // The fallback is 9, so the 0 can only come from rounding the stored 0.25.
    EXPECT_EQ(GameConfig::IntValue(GameConfig::c_health_drain, 9), 0);   // 0.25
    // Zero reads as false and any other number as true, for integers and doubles alike. Each
    // fallback is the opposite of the expected answer, so a reader that fell back would fail.
    EXPECT_TRUE(GameConfig::BoolValue(GameConfig::c_idle_coins_hour, false));
    EXPECT_FALSE(GameConfig::BoolValue(GameConfig::c_ads_for_life, true));
    EXPECT_FALSE(GameConfig::BoolValue(GameConfig::c_fish_price_a, true));
    EXPECT_FLOAT_EQ(GameConfig::FloatValue(GameConfig::c_power_price_b, 0), 2.35f);
    // The catalogue text is not a number: numeric reads fall back instead of making one up.
    EXPECT_EQ(GameConfig::IntValue(GameConfig::c_missions, 77), 77);
    EXPECT_EQ(GameConfig::DoubleValue(GameConfig::c_missions, 1.5), 1.5);
    EXPECT_TRUE(GameConfig::BoolValue(GameConfig::c_missions, true));
}

TEST(GameConfigCatalogue, RemoteSwitchesPickTheBuiltInCatalogue) {
    struct Case {
        std::map<std::string, std::string> Remote;
        const char* Catalogue;
    };
    // gld2 wins over gld when both are on. "1" counts as true just like "true", and a text that is
    // neither, such as "nonsense", leaves the switch off.
    const Case cases[] = {
        {{}, "missions"},
        {{{"gld", "true"}}, "missions_v2"},
        {{{"gld2", "1"}}, "missions_v3"},
        {{{"gld", "true"}, {"gld2", "true"}}, "missions_v3"},
        {{{"gld", "false"}, {"gld2", "nonsense"}}, "missions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Catalogue);
        RemoteSwitches::Reset();
        RemoteValues(c.Remote);
        // Must follow the delivery: the catalogue is picked while the table is built, and values
        // that arrive later do not change it until the next build.
        GameConfig::InitDefaults();
        // A resource that fails to load becomes "?", which differs from the "{}" of an absent
        // catalogue, so a lost resource can't make both sides agree.
        EXPECT_EQ(GameConfig::c_missions_def(), Resources::LoadText(c.Catalogue).value_or("?"));
        EXPECT_EQ(GameConfig::StringValue(GameConfig::c_missions, ""), GameConfig::c_missions_def());
    }
}

TEST(GameConfigCatalogue, MissingCatalogueIsLoggedAndLeavesAnEmptyDocument) {
    TempDir empty;
    // The root has to point at the empty directory before Init, which loads the catalogue. The
    // numeric entries do not come from a resource and are still filled in, as the last check
    // shows.
    Resources::SetRoot(empty.Path());
    LogCapture log;
    GameConfig::Init();
    EXPECT_TRUE(log.Contains("\"missions\" is missing"));
    EXPECT_EQ(GameConfig::c_missions_def(), "{}");
    EXPECT_EQ(GameConfig::IntValue(GameConfig::c_idle_coins_hour, 120), 400);
}

TEST(GameConfigRemote, EverySwitchReadsItsOwnKeyWithItsDefault) {
    struct Bool {
        const char* Key;
        bool (*Read)();
    };
    // Pairs each remote key with the getter that must read it; plain function pointers do because
    // the getters are static and take no arguments.
    const Bool bools[] = {
        {"gld", &GameConfig::ABMissionV2},
        {"gld2", &GameConfig::ABMissionV3},
        {"no_map_rev", &GameConfig::ABNoMapRevenue},
        {"end_text", &GameConfig::ABEndV2},
        {"new_unlock", &GameConfig::ABNewUnlock},
        {"speed_reduce", &GameConfig::ABSpeedReduce},
        {"skip_giveup", &GameConfig::ABSkipGiveUp},
        {"impove_color", &GameConfig::ABImpoveColor},
        {"ingame_inter", &GameConfig::ABIngameInter},
    };
    // An empty delivery is still an answer, so the getters give their defaults: false, 12, 0 and
    // 0.
    RemoteValues({});
    for (const Bool& b : bools) {
        EXPECT_FALSE(b.Read()) << b.Key;
    }
    EXPECT_EQ(GameConfig::ABBonusAfter(), 12);
    EXPECT_EQ(GameConfig::ABGoldLevelNum(), 0);
    EXPECT_EQ(GameConfig::ABTrySkinPercent(), 0);

    // Each switch on its own: only the switch with that key turns on.
    for (const Bool& on : bools) {
        RemoteSwitches::Reset();
        RemoteValues({{on.Key, "true"}});
        for (const Bool& b : bools) {
            // Both loops walk the same array by reference, so equal addresses mean the same
            // switch. Copies in either loop would make this comparison false throughout. Keys left
            // over from an earlier round would also fail here, as an earlier switch would still be
            // on.
            EXPECT_EQ(b.Read(), &b == &on) << "set " << on.Key << ", read " << b.Key;
        }
    }
    // The correctly spelled key is not the one the service uses.
    RemoteSwitches::Reset();
    RemoteValues({{"improve_color", "true"}});
    EXPECT_FALSE(GameConfig::ABImpoveColor());

    RemoteSwitches::Reset();
    RemoteValues({{"bonus_after", "30"}, {"gold_level", "7"}, {"try_skin", "25"}});
    EXPECT_EQ(GameConfig::ABBonusAfter(), 30);
    EXPECT_EQ(GameConfig::ABGoldLevelNum(), 7);
    EXPECT_TRUE(GameConfig::ABGoldLevel());
    EXPECT_EQ(GameConfig::ABTrySkinPercent(), 25);
    EXPECT_TRUE(GameConfig::ABTrySkin());
}

TEST(GameConfigRemote, DerivedSwitchesAndTheFixedOnes) {
    // ABGoldLevel and ABTrySkin are on when their number is above zero, so 0 here and the negative
    // numbers below leave them off. "x" is not a number, so ABBonusAfter gives its default of 12.
    RemoteValues({{"gold_level", "0"}, {"try_skin", "0"}, {"bonus_after", "x"}});
    EXPECT_FALSE(GameConfig::ABGoldLevel());
    EXPECT_FALSE(GameConfig::ABTrySkin());
    EXPECT_EQ(GameConfig::ABBonusAfter(), 12);
    // These two hold although no key for them was delivered.
    EXPECT_TRUE(GameConfig::ABUpgradeSpawn());
    EXPECT_EQ(GameConfig::ABNewUnlockLevel, 2);

    RemoteSwitches::Reset();
    RemoteValues({{"gold_level", "-3"}, {"try_skin", "-1"}});
    EXPECT_FALSE(GameConfig::ABGoldLevel());
    EXPECT_FALSE(GameConfig::ABTrySkin());
}

TEST(GameConfigRemote, SwitchesAreReadAnewEveryTime) {
    RemoteValues({{"gld", "false"}, {"gold_level", "3"}});
    EXPECT_FALSE(GameConfig::ABMissionV2());
    EXPECT_EQ(GameConfig::ABGoldLevelNum(), 3);
    // The service's values change under a running game.
    RemoteSwitches::Reset();
    RemoteValues({{"gld", "true"}, {"gold_level", "5"}});
    // A getter that remembered its first answer would still give false and 3 here.
    EXPECT_TRUE(GameConfig::ABMissionV2());
    EXPECT_EQ(GameConfig::ABGoldLevelNum(), 5);
}
