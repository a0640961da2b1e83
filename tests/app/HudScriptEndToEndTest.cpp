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
