// The real program with a script, headless: a player on day 13 starts the level, and the HUD shows the
// day's name and its mission, read back through the same text probes a tester's script uses.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameProcess.h"
#include "TempDir.h"
#include "platform/PreferenceStore.h"

using namespace shark;

TEST(HudScriptEndToEnd, ALevelShowsItsNameAndMissionInTheHud) {
    TempDir profile;
    {
        // Past the first day, so the mission panel and the score line are part of the level.
        SqlitePreferenceStore store(profile.Path());
        ASSERT_TRUE(store.IsOpen());
        store.SetInt("Mission", 12);
    }
    const auto file = profile.Path() / "script.txt";
    std::ofstream(file) << "wait-screen Menu 30\n"
                           "wait 2\n"
                           "tap UI/MainContainer/Menu/StartButton\n"
                           "wait-screen InGame 10\n"
                           "expect-text UI/MainContainer/InGame/LevelLabel DAY 13\n"
                           "expect-text UI/MainContainer/InGame/Mission/Title Day 13\n"
                           "expect-text UI/MainContainer/InGame/Mission/Descr Catch 8 Pufferfish\n"
                           "expect-text UI/MissionPanel/Descr Catch 8 Pufferfish\n"
                           "quit\n";
    const apptest::RunResult run =
        apptest::RunGame(profile.Path(), "--frames 20000 --script \"" + file.string() + "\"", false);
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("[game] Level: 12"), std::string::npos) << run.Output;
    EXPECT_EQ(run.Output.find("HUD element missing"), std::string::npos) << run.Output;
}

// With the mid-level break switched on remotely, a level still short of its fish 40 s in pauses with the
// count left; Continue shows the break's interstitial and play goes on.
TEST(HudScriptEndToEnd, TheMidLevelBreakTellsTheFishLeftAndPlayGoesOnAfterIt) {
    TempDir profile;
    {
        SqlitePreferenceStore store(profile.Path());
        ASSERT_TRUE(store.IsOpen());
        store.SetInt("Mission", 12);  // day 13: catch 8 pufferfish
    }
    std::ofstream(profile.Path() / "remote_config.json") << R"({"ingame_inter": true})";
    const auto file = profile.Path() / "script.txt";
    // Nobody steers: the shark swims on and meets no pufferfish in 41 s.
    std::ofstream(file) << "wait-screen Menu 30\n"
                           "wait 2\n"
                           "tap UI/MainContainer/Menu/StartButton\n"
                           "wait-screen InGame 10\n"
                           "wait 41\n"
                           "expect-text UI/MainContainer/InGame/Inter/Box/Title 8 FISH TO GO!\n"
                           "tap UI/MainContainer/InGame/Inter/Box/Continue\n"
                           "wait 4\n"
                           "wait-screen InGame 1\n"
                           "quit\n";
    const apptest::RunResult run =
        apptest::RunGame(profile.Path(), "--frames 20000 --script \"" + file.string() + "\"", false);
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("mid_level"), std::string::npos) << run.Output;
}
