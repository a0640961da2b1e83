/*
 * Runs the level loop without any screens: the installed bootstrap starts a level from the paused
 * state, ends it when the shark's energy is gone or EndGame is called, and starts the next one a
 * frame later. The tests step frames and read the result from the bootstrap's counters, the log,
 * GameOptions and the shark. Missions count from zero and levels from one, so mission 9 is level
 * 10, a boss level.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "app/DevCommands.h"
#include "app/LevelBootstrap.h"
#include "core/ChunkStreamerLink.h"
#include "core/GlobeLink.h"
#include "core/ScreenFlowLink.h"
#include "platform/Log.h"
#include "platform/console/Console.h"
#include "platform/trigger/SphereTrigger.h"

using namespace shark;
using shark::sharkstest::PlayerFixture;

namespace {

class PlayerBootstrap : public PlayerFixture {
protected:
    // The base fixture leaves the game unpaused, so it is paused again before Install. That way
    // the first frame of each test finds no level running.
    void SetUp() override {
        PlayerFixture::SetUp();
        GameBase::Pause = true;
        LevelBootstrap::Install();
    }
};

TEST_F(PlayerBootstrap, StartsALevelAtOnceAndTheNextOneWhenTheEnergyIsGone) {
    LogCapture log;
    Frames(1);
    ASSERT_EQ(LevelBootstrap::LevelsStarted(), 1);
    EXPECT_FALSE(GameBase::Pause);
    EXPECT_TRUE(Player->Enabled());
    EXPECT_TRUE(Player->Entity->HasEntity());
    EXPECT_FLOAT_EQ(Player->ReviveSafeTime(), 5.0f);
    EXPECT_FALSE(Player->Collider()->Enabled());
    EXPECT_TRUE(log.Contains("[main] level 1 start"));

    // Type 2 fish killed at the shark's own position are within eating range. 25 fish lie past the
    // step at 20, hence size 1.6.
    for (int i = 0; i < 25; ++i) Kill(2, Position());
    Frames(1);
    EXPECT_TRUE(log.Contains("[main] grow: size 1.6 fish 25"));

    Player->Health = 0.0f;
    Frames(1);
    EXPECT_EQ(LevelBootstrap::LevelsEnded(), 1);
    EXPECT_TRUE(log.Contains("[main] level 1 end: fish 25 size 1.6 lost"));
    EXPECT_EQ(GameOptions::Mission(), 0);
    EXPECT_TRUE(GameBase::Pause);
    EXPECT_EQ(Player->Entity->HasEntity(), false);

    // The end and the next start fall in separate frames, which is why the paused state in between
    // could be checked above.
    Frames(1);
    EXPECT_EQ(LevelBootstrap::LevelsStarted(), 2);
    EXPECT_FALSE(GameBase::Pause);
    EXPECT_EQ(Player->FishEated, 0);
    EXPECT_EQ(Player->Health, Player->HealthMax);
}

TEST_F(PlayerBootstrap, BossLevelSpawnsTheBossAndEatingItAdvancesTheMission) {
    GameOptions::SetMission(9);
    Frames(1);
    ASSERT_NE(PlayerTargetBehaviour::BossObject(), nullptr);
    EXPECT_FLOAT_EQ(Player->ReviveSafeTime(), 1.0f);

    // EatBoss alone does not move the mission on. EndGame turns the eaten boss into mission 10 and
    // a boss count of 1, and removes the boss.
    PlayerTargetBehaviour::EatBoss();
    Player->EndGame();
    EXPECT_EQ(GameOptions::Mission(), 10);
    EXPECT_EQ(GameOptions::Boss(), 1);
    EXPECT_EQ(PlayerTargetBehaviour::BossObject(), nullptr);
}

TEST_F(PlayerBootstrap, LostBossLevelIsRetried) {
    GameOptions::SetMission(19);
    Frames(1);
    Player->Health = -1.0f;
    // The first frame ends the level and the second starts it again, with a boss present and the
    // mission still 19.
    Frames(2);
    EXPECT_EQ(GameOptions::Mission(), 19);
    EXPECT_TRUE(GameOptions::LevelRetry());
    EXPECT_EQ(LevelBootstrap::LevelsStarted(), 2);
    EXPECT_NE(PlayerTargetBehaviour::BossObject(), nullptr);
}

// Records, in order, what a level start and end ask of the globe and the map.
struct JournalWorld final : IGlobe, IChunkStreamer {
    void ResetTravel() override {}
    void UpdatePlayerPosition(const glm::vec3&, LandPull&) override {}
    bool InsideLand(float, float) const override { return false; }
    void SavePosition() override { Journal.push_back("save"); }
    void CheckPlayerPosition(const glm::vec3&) override {}
    void Rebuild() override { Journal.push_back("rebuild"); }
    // One object serves both links, so a single list keeps the order of calls across the globe and
    // the map.
    std::vector<std::string> Journal;
};

TEST_F(PlayerBootstrap, EachLevelEndSavesThePositionAndEachStartRebuildsTheSeaFromThere) {
    JournalWorld world;
    GlobeLink::Use(&world);
    ChunkStreamerLink::Use(&world);
    Frames(1);
    EXPECT_EQ(world.Journal, (std::vector<std::string>{"rebuild"}));
    Player->Health = 0.0f;
    Frames(2);
    EXPECT_EQ(world.Journal, (std::vector<std::string>{"rebuild", "save", "rebuild"}));
    // Both links hold the address of a local object, so they are cleared before it goes out of
    // scope.
    GlobeLink::Reset();
    ChunkStreamerLink::Reset();
}

// Does nothing when called. Being registered is enough to keep the bootstrap from starting levels.
struct QuietFlow final : IScreenFlow {
    void DoSoundTap() override {}
};

TEST_F(PlayerBootstrap, StepsAsideForTheScreenFlow) {
    QuietFlow flow;
    ScreenFlowLink::Use(&flow);
    Frames(3);
    EXPECT_EQ(LevelBootstrap::LevelsStarted(), 0);
    EXPECT_TRUE(GameBase::Pause);
    ScreenFlowLink::Reset();
}

TEST_F(PlayerBootstrap, ConsoleCommandsShowAndChangeTheGame) {
    DevCommands::Install();
    Frames(1);
    struct Case {
        const char* Line;
        const char* Answer;
    };
    // The rows depend on their order: "level 10" changes what the next "level" answers, and the
    // two refused lines must leave that choice alone, so the mission ends at 9.
    const Case cases[] = {
        {"level", "[console] level 1"},
        {"level 10", "[console] the next level is 10"},
        {"level", "[console] level 10 (boss)"},
        {"level 0", "[console] level: \"0\" is not a level number (1 or more)"},
        {"level ten", "[console] level: \"ten\" is not a level number (1 or more)"},
        {"stats", "[console] frame "},
        {"stats", " fish eaten 0"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each line keeps an earlier answer from satisfying a later row.
        LogCapture log;
        EXPECT_TRUE(Console::Execute(c.Line)) << c.Line;
        EXPECT_TRUE(log.Contains(c.Answer)) << c.Line;
    }
    EXPECT_EQ(GameOptions::Mission(), 9);
    Player->Health = 3.0f;
    EXPECT_TRUE(Console::Execute("energy"));
    EXPECT_EQ(Player->Health, Player->HealthMax);
}

}  // namespace
