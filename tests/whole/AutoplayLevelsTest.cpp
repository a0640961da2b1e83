// Several levels played by the bot through the real screens, as a short run the sanitizer build plays
// too (its CTest pass runs this program): day 9 won, the boss of day 10 fought and beaten, every screen
// between them, with nothing reported by AddressSanitizer or UndefinedBehaviorSanitizer.

#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "WholeGame.h"

using namespace shark;
using namespace shark::wholetest;

TEST(WholeGameAutoplay, SeveralLevelsAndTheBossThroughTheScreensRunClean) {
    TempDir profile;
    WriteProfile(profile.Path(), {{"Mission", 8}, {"Coins", 0}, {"uPower", 8}, {"uFish", 8}, {"uBonus", 5}});
    // Seed 3 wins the boss fight by frame 8,341.
    const apptest::RunResult run = apptest::RunGame(profile.Path(), "--autoplay --seed 3 --frames 9000");
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_EQ(run.Output.find("runtime error:"), std::string::npos) << run.Output;
    EXPECT_EQ(run.Output.find("AddressSanitizer"), std::string::npos) << run.Output;
    const std::string events = ReadFile(profile.Path() / "analytics.jsonl");
    EXPECT_NE(events.find(R"("kind":"missionCompleted","mission":9,)"), std::string::npos) << events;
    EXPECT_NE(events.find(R"("kind":"missionCompleted","mission":10,)"), std::string::npos) << events;
    EXPECT_NE(run.Output.find("[boss] End Boss Level"), std::string::npos) << run.Output;
    // Menu, level, end screen, twice over, and the menu of day 11.
    std::size_t screens = 0;
    for (std::size_t at = run.Output.find("[main] screen: "); at != std::string::npos;
         at = run.Output.find("[main] screen: ", at + 1))
        ++screens;
    EXPECT_GE(screens, 7u) << run.Output;
}
