// The mission judge: which catalogue wins, what lies beyond it, and what the goal variables read.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/GameBase.h"
#include "core/GameColors.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "core/ProfileLinks.h"
#include "missions/GameMissions.h"
#include "missions/GameMissionsLink.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Preferences.h"

using namespace shark;

namespace {

// Puts GameMissions through catalogues written as text, with a memory-backed profile and fixed
// readings for the shark's place and the distance swum. A test loads a catalogue with Init, or
// asks GetLatestVersion for the choice alone, then sets the level and the game's state and reads
// the outcome back. Counters are written by SetValue, IncValue or DoEatFish and read by GetValue,
// while GetParserValue and Check see the variables a goal sees, which can differ from the
// counters. The state behind these static calls is shared, so the order of Init, StartLevel and
// the writes matters within a test.
class TextCatalogue : public IMissionCatalogueSource {
public:
    std::string BuiltIn = "{}";
    // Unset means the table has no value at all, which is a different case from a table holding an
    // empty text; both fall back to the built-in catalogue.
    std::optional<std::string> Table;

    std::string BuiltInText() const override { return BuiltIn; }
    std::optional<std::string> TableText() const override { return Table; }
};

// The radius variable comes from this position: (30, 0, 40) reads as 50, the length of the vector.
struct FixedShark : ISharkPosition {
    glm::vec3 Position{0.0f};
    glm::vec3 SharkPosition() const override { return Position; }
};

// Goals see the distance in whole kilometres: 12999 metres read as 12, so the fraction is cut
// before any rounding could make it 13.
struct FixedTravel : IGlobeTravel {
    float Metres = 0.0f;
    float TravelDistance() const override { return Metres; }
};

// A catalogue of `count` missions "m0", "m1", ... whose goals are 'fish >= 10 * (i + 1)'.
std::string Catalogue(const std::string& version, int count) {
    // The version goes in as quoted text because the reader refuses a bare number there. A count
    // of 0 skips the loop and leaves a valid catalogue with an empty mission array.
    std::string text = R"({"version": ")" + version + R"(", "missions": [)";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ",";
        // Title, goal and evalue share this number, so they agree as the checker demands: m1 gets
        // "fish >= 20" and evalue 20.
        const std::string n = std::to_string(10 * (i + 1));
        text += R"({"id": "m)" + std::to_string(i) + R"(", "title": "Catch )" + n +
                R"( fish", "expr": "fish >= )" + n + R"(", "ename": "fish", "evalue": )" + n +
                R"(, "end": true})";
    }
    return text + "]}";
}

// A profile in memory and catalogue texts the test chooses.
class Missions : public testing::Test {
protected:
    // The memory store gives each test a new profile, which the tests that read a default, such as
    // the skin, rely on. The three sources are members of the fixture and are handed over by
    // address, so a test can change their fields later and the game reads the new values.
    void SetUp() override {
        Preferences::Use(std::make_unique<MemoryPreferenceStore>());
        GameMissions::UseCatalogueSource(&_catalogue);
        GameMissions::UseSharkPosition(&_shark);
        GameOptions::UseGlobe(&_travel);
    }
    // The travel source dies with the fixture, so GameOptions must let go of its pointer before
    // then.
    void TearDown() override { GameOptions::UseGlobe(nullptr); }

    // The same text goes to both places, so the outcome hangs on that text alone. With equal
    // versions the table cannot win, and what is judged is the built-in copy.
    void InitWith(const std::string& builtIn) {
        _catalogue.BuiltIn = builtIn;
        _catalogue.Table = builtIn;
        GameMissions::Init();
    }

    TextCatalogue _catalogue;
    FixedShark _shark;
    FixedTravel _travel;
};

// A catalogue of one clean mission with the given id and goal.
std::string OneMission(const std::string& version, const std::string& id,
                       const std::string& expr = "fish >= 40", const std::string& icon = "fish") {
    // Title, ename and evalue stay fixed at 40 fish, so a caller that passes its own goal or icon
    // introduces just that one difference.
    return R"({"version": ")" + version + R"(", "missions": [{"id": ")" + id + R"(", "icon": ")" + icon +
           R"(", "title": "Catch 40 fish", "expr": ")" + expr + R"(", "ename": "fish", "evalue": 40}]})";
}

TEST_F(Missions, ATableCatalogueWinsOnlyWithAHigherVersionAndWhenItPassesTheChecker) {
    // Version 3 is the mark to beat. "4" and "10" do, and "10" shows that versions compare as
    // numbers, since as text it would sort before "3". An equal or lower version loses, and so
    // does a missing or unreadable one, which counts as 0.
    const std::string builtIn = OneMission("3", "builtin");
    const struct {
        std::optional<std::string> table;
        const char* firstId;
        const char* refusal;  // the log's words when a newer catalogue is refused
    } cases[] = {
        {OneMission("4", "table"), "table", nullptr},
        {OneMission("10", "table"), "table", nullptr},
        {OneMission("3", "table"), "builtin", nullptr},
        {OneMission("2", "table"), "builtin", nullptr},
        {R"({"missions": [{"id": "table"}]})", "builtin", nullptr},
        {OneMission("four", "table"), "builtin", nullptr},
        {R"({"version": "4", "missions": [{"id": 4}]})", "builtin", nullptr},
        {"not a catalogue", "builtin", nullptr},
        {"", "builtin", nullptr},
        {std::nullopt, "builtin", nullptr},
        {OneMission("4", "table", "fish >= "), "builtin",
         "[mission] catalogue version 4 refused (missions[0]: expr \"fish >= \" does not parse: "},
        {OneMission("4", "table", "fish >= 40", "dolphin"), "builtin",
         "[mission] catalogue version 4 refused (missions[0]: icon \"dolphin\" is not in the mission icon "
         "atlas); "
         "using the built-in catalogue, version 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table.value_or("(no value)"));
        LogCapture log;
        _catalogue.BuiltIn = builtIn;
        _catalogue.Table = c.table;
        // The choice is asked for directly, without Init, so each round depends only on the two
        // texts just set.
        const MissionsJson chosen = GameMissions::GetLatestVersion();
        ASSERT_EQ(chosen.missions.size(), 1u);
        EXPECT_EQ(chosen.missions[0].id, c.firstId);
        if (c.refusal) {
            EXPECT_TRUE(log.Contains(c.refusal)) << c.refusal;
        }
        // The word "refused" is kept for a catalogue that can be read, is newer and then fails the
        // checker. One that is older, or cannot be read at all, such as the one whose id is the
        // number 4, is passed over without it.
        EXPECT_EQ(log.Contains("refused"), c.refusal != nullptr);
    }
}

TEST_F(Missions, ABuiltInGoalThatCannotBeJudgedLeavesOnlyGeneratedMissions) {
    // One goal cut short: the whole catalogue goes, so no level waits for a goal nobody can meet.
    LogCapture log;
    // The first mission is sound by itself; only the second has a goal without its right-hand
    // side. That shows one unreadable goal costs the good missions beside it too.
    InitWith(R"({"version": "3", "missions": [)"
             R"({"id": "a", "title": "Catch 10 fish", "expr": "fish >= 10", "ename": "fish", "evalue": 10},)"
             R"({"id": "b", "title": "Catch 20 fish", "expr": "fish >= ", "ename": "fish", "evalue": 20}]})");
    // The expected text stops after the colon because the parser's own reason follows there.
    EXPECT_TRUE(
        log.Contains("[mission] built-in catalogue version 3 refused (missions[1]: expr \"fish >= \" does "
                     "not parse: "));
    EXPECT_TRUE(log.Contains("); every level plays a generated mission"));
    EXPECT_TRUE(GameMissions::Data().missions.empty());
    GameOptions::SetMission(1);
    // With no catalogue missions left, index 1 is already past the end, so the generated record
    // answers with an id made from the index.
    EXPECT_EQ(GameMissions::Mission().id, "base1");

    // A lesser slip is said and the catalogue kept: nothing better stands behind it.
    LogCapture second;
    // The same unknown icon makes a newer table catalogue lose its place, because there the
    // built-in one can take over.
    InitWith(R"({"version": "3", "missions": [)"
             R"({"id": "a", "icon": "dolphin", "title": "Catch 10 fish", "expr": "fish >= 10"}]})");
    EXPECT_TRUE(
        second.Contains("[mission] built-in catalogue version 3: missions[0]: icon \"dolphin\" is not in "
                        "the mission icon atlas"));
    ASSERT_EQ(GameMissions::Data().missions.size(), 1u);
}

TEST_F(Missions, InitLogsTheVersionInUse) {
    LogCapture log;
    // The two catalogues differ in size, so the count of 5 proves that the missions came from the
    // table and not just the logged version.
    _catalogue.BuiltIn = Catalogue("3", 2);
    _catalogue.Table = Catalogue("4", 5);
    GameMissions::Init();
    EXPECT_TRUE(log.Contains("[mission] Init: 4"));
    EXPECT_EQ(GameMissions::Data().missions.size(), 5u);
}

TEST_F(Missions, AnUnreadableBuiltInCatalogueLeavesOnlyGeneratedMissions) {
    LogCapture log;
    // A text where a whole number belongs fails the reading of the whole document, so not even the
    // version survives. The log names the field, and level 0 falls straight to a generated
    // mission.
    InitWith(R"({"version": "3", "missions": [{"evalue": "ten"}]})");
    EXPECT_TRUE(log.Contains("missions[0].evalue"));
    EXPECT_TRUE(GameMissions::Data().missions.empty());
    EXPECT_EQ(GameMissions::Mission().id, "base0");
}

TEST_F(Missions, MissionsBeyondTheCatalogueAreGeneratedWithABossEveryTenthLevel) {
    InitWith(Catalogue("3", 30));

    // Index 29 is the last of the 30. Comparing addresses shows that Mission hands out the
    // catalogue's own record, not a copy.
    GameOptions::SetMission(29);
    EXPECT_EQ(&GameMissions::Mission(), &GameMissions::Data().missions[29]);
    EXPECT_EQ(GameMissions::Mission().id, "m29");

    GameOptions::SetMission(30);
    // This must stay a reference, since the address is compared below. The needed count is saved
    // in n because the fields seen through the reference change once another generated mission is
    // asked for.
    const MissionJson& generated = GameMissions::Mission();
    const int n = GameOptions::GetLevelNeedValue(30);
    ASSERT_GT(n, 0);
    EXPECT_EQ(generated.id, "base30");
    EXPECT_EQ(generated.title, "Catch " + std::to_string(n) + " fish");
    EXPECT_EQ(generated.expr, "fish >= " + std::to_string(n));
    EXPECT_EQ(generated.ename, "fish");
    EXPECT_EQ(generated.evalue, n);

    // Missions count from 0, so index 39 is the fortieth level and a boss level, just as index 9
    // is the tenth.
    GameOptions::SetMission(39);
    const MissionJson& boss = GameMissions::Mission();
    // One record for every generated mission: a holder sees it change.
    EXPECT_EQ(&boss, &generated);
    EXPECT_EQ(boss.id, "base_boss_39");
    EXPECT_EQ(boss.title, "Grow up and eat the Boss");
    EXPECT_EQ(boss.expr, "fish >= 20 and sharks > 0");
    // The boss goal shows the progress the previous generated mission left behind.
    EXPECT_EQ(boss.ename, "fish");
    EXPECT_EQ(boss.evalue, n);

    // After a boss the shared record must get an ordinary goal again, with the count worked out
    // for this level and not the one left from level 30.
    GameOptions::SetMission(41);
    EXPECT_EQ(GameMissions::Mission().expr, "fish >= " + std::to_string(GameOptions::GetLevelNeedValue(41)));
}

TEST_F(Missions, AFirstGeneratedBossMissionShowsNoProgress) {
    // With an empty catalogue index 9 is generated at once. A boss writes no progress fields, so
    // with no ordinary generated mission before it the name is empty and the value 0.
    InitWith(Catalogue("3", 0));
    GameOptions::SetMission(9);
    EXPECT_EQ(GameMissions::Mission().id, "base_boss_9");
    EXPECT_EQ(GameMissions::Mission().ename, "");
    EXPECT_EQ(GameMissions::Mission().evalue, 0);
}

TEST_F(Missions, EatenFishCountByKind) {
    InitWith(Catalogue("3", 1));
    // The link comes before the first fish is eaten, so that DoEatFish has the missions to report
    // to. The reset then starts the counts from 0.
    GameMissionsLink::Install();
    GameBase::ResetGameValues();
    // Gold, power, eel, puffer, crescent and flounder fish have counters of their own.
    for (int type : {3, 3, 3, 0, 1, 5, 1, 0, 4, 8, 9, 10, 11}) GameBase::DoEatFish(type);

    // All thirteen fish are accounted for: three gold, five plain and one in each of the other
    // five counters. A kind with its own counter does not add to "fish" as well.
    const struct {
        const char* key;
        int count;
    } expected[] = {{"gold", 3},   {"fish", 5},  {"power", 1},   {"eel", 1},
                    {"puffer", 1}, {"cresc", 1}, {"flounder", 1}};
    for (const auto& e : expected) {
        // The counter and the variable a goal reads are checked separately, because StartLevel can
        // leave them apart.
        EXPECT_EQ(GameMissions::GetValue(e.key), e.count) << e.key;
        EXPECT_EQ(GameMissions::GetParserValue(e.key), e.count) << e.key;
    }
    EXPECT_TRUE(GameMissions::Check("gold == 3 and fish == 5"));

    // After this reset fish and gold are 0 for goals too, unlike the turtle count further down,
    // which a goal still sees after StartLevel.
    GameBase::ResetGameValues();
    EXPECT_EQ(GameMissions::GetParserValue("fish"), 0);
    EXPECT_EQ(GameMissions::GetParserValue("gold"), 0);
}

TEST_F(Missions, AdventureModeCountsNoMissionFish) {
    InitWith(Catalogue("3", 1));
    GameMissionsLink::Install();
    GameBase::ResetGameValues();
    // Kinds 0 and 3 would otherwise raise fish and gold, so the zeros below come from this flag
    // alone.
    GameOptions::Adventure = true;
    GameBase::DoEatFish(0);
    GameBase::DoEatFish(3);
    EXPECT_EQ(GameMissions::GetParserValue("fish"), 0);
    EXPECT_EQ(GameMissions::GetParserValue("gold"), 0);
}

TEST_F(Missions, LiveValuesWinOverCountersOfTheSameName) {
    InitWith(Catalogue("3", 1));
    GameMissions::StartLevel();
    GameOptions::LevelSharks = 7;
    // The counter named sharks is still 0, yet the goal on the next line sees 7, because it takes
    // LevelSharks.
    EXPECT_EQ(GameMissions::GetValue("sharks"), 0);
    EXPECT_TRUE(GameMissions::Check("sharks >= 7"));
    // If this 100 reached the goal, "sharks > 7" would hold. It fails because the live 7 replaces
    // the counter when the goal is judged.
    GameMissions::SetValue("sharks", 100);
    EXPECT_FALSE(GameMissions::Check("sharks > 7"));
}

TEST_F(Missions, NotsharkIsFalseOnlyForTheSharkSkin) {
    InitWith(Catalogue("3", 1));
    // No skin has been chosen in this new profile, so the default counts as the shark.
    EXPECT_FALSE(GameMissions::Check("notshark"));
    GameOptions::SetFishSkin("hammerhead");
    EXPECT_TRUE(GameMissions::Check("notshark"));
    GameOptions::SetFishSkin("shark");
    EXPECT_FALSE(GameMissions::Check("notshark"));
}

TEST_F(Missions, LiveValuesReadTheGame) {
    InitWith(Catalogue("3", 1));
    // Several values are picked to show rounding: 2.5 level coins read as 2, and 100 saved coins
    // plus those 2.5 make 102.5, which reads as 102.
    _travel.Metres = 12999.0f;
    _shark.Position = glm::vec3(30.0f, 0.0f, 40.0f);
    GameOptions::LevelCoins = 2.5f;
    GameOptions::SetCoins(100);
    GameOptions::LevelComboFishes = 12;
    GameColors::Theme = 4;
    GameColors::Dark = true;
    GameOptions::SetUFishLevel(2);
    GameOptions::SetUPowerLevel(3);
    GameOptions::SetUBonusLevel(5);

    const struct {
        const char* name;
        int value;
    } cases[] = {
        {"distance", 12}, {"levelcoins", 2}, {"coins", 102}, {"combo", 12}, {"radius", 50},  {"theme", 4},
        {"themedark", 1}, {"ufish", 2},      {"upower", 3},  {"ubonus", 5}, {"notshark", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GameMissions::GetParserValue(c.name), c.value) << c.name;
    // Halves round to the even neighbour; the fraction stays for the goal itself.
    GameOptions::LevelCoins = 3.5f;
    EXPECT_EQ(GameMissions::GetParserValue("levelcoins"), 4);
    EXPECT_TRUE(GameMissions::Check("levelcoins > 3.4 and levelcoins < 3.6"));
}

TEST_F(Missions, NamesNeverSetReadZero) {
    InitWith(Catalogue("3", 1));
    // An unknown name is no error: it reads as 0, and as a goal of its own it is false.
    EXPECT_EQ(GameMissions::GetParserValue("nothing_here"), 0);
    EXPECT_FALSE(GameMissions::Check("nothing_here"));
}

TEST_F(Missions, ACreatureCounterKeepsItsCountUntilMetAgain) {
    InitWith(Catalogue("3", 1));
    GameMissions::StartLevel();
    GameMissions::IncValue("turtle", 1);
    GameMissions::IncValue("turtle", 1);
    EXPECT_EQ(GameMissions::GetParserValue("turtle"), 2);
    // StartLevel clears the counter but leaves the goal's variable at 2. The two meet again only
    // when the counter is next written.
    GameMissions::StartLevel();
    EXPECT_EQ(GameMissions::GetValue("turtle"), 0);
    EXPECT_EQ(GameMissions::GetParserValue("turtle"), 2);
    // The increase starts from the cleared counter, so 0 + 1 is passed on and the goal sees 1, not
    // 3.
    GameMissions::IncValue("turtle", 1);
    EXPECT_EQ(GameMissions::GetParserValue("turtle"), 1);
}

TEST_F(Missions, CheckJudgesTheCurrentMission) {
    InitWith(Catalogue("3", 3));
    // Mission 1 asks for "fish >= 20", so 19 fish fall just short and one more meets it exactly.
    GameOptions::SetMission(1);
    GameMissions::StartLevel();
    GameMissions::IncValue("fish", 19);
    EXPECT_FALSE(GameMissions::Check());
    GameMissions::IncValue("fish", 1);
    EXPECT_TRUE(GameMissions::Check());
}

TEST_F(Missions, ARejectedGoalIsNotMetAndLoggedOnce) {
    InitWith(Catalogue("3", 1));
    LogCapture log;
    // The same text is tried twice on purpose: both calls must answer false, but the refusal is
    // remembered and the log gets one line.
    EXPECT_FALSE(GameMissions::Check("fish >= "));
    EXPECT_FALSE(GameMissions::Check("fish >= "));
    EXPECT_EQ(log.Count("[mission] goal \"fish >= \" not readable"), 1);
}

TEST_F(Missions, CountersSaturateInsteadOfWrapping) {
    // This is the largest value a 32-bit int holds. One more would overflow, so the counter has to
    // stay there. No catalogue is needed for counters to work.
    GameMissions::SetValue("fish", 2147483647);
    GameMissions::IncValue("fish", 1);
    EXPECT_EQ(GameMissions::GetValue("fish"), 2147483647);
}

}  // namespace

namespace {

// The game's own path: the tuning values load the shipped catalogue and GameMissions takes it from
// the table.
TEST(MissionsAtStartUp, InitTakesTheCatalogueTheTuningValuesLoaded) {
    Preferences::Use(std::make_unique<MemoryPreferenceStore>());
    GameConfig::Init();
    // The capture starts after the tuning values have loaded, so it holds only what
    // GameMissions::Init says.
    LogCapture log;
    GameMissions::Init();
    const MissionsJson& data = GameMissions::Data();
    EXPECT_FALSE(data.missions.empty());
    EXPECT_NE(data.version, "");
    EXPECT_TRUE(log.Contains("[mission] Init: " + data.version));
    // A new profile stands at mission 0, so the current mission must be the very first record of
    // the loaded catalogue, not a generated one.
    EXPECT_EQ(&GameMissions::Mission(), &data.missions[0]);
}

}  // namespace
