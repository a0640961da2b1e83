// The whole game replays itself: a seeded headless --autoplay run through the real screens (day 9, the
// boss of day 10 and into day 11) ends with the same profile, the same analytics lines and the same world
// on one worker, four and all the machine has.

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "WholeGame.h"

using namespace shark;
using namespace shark::wholetest;

namespace {

// Day 9 with the upgrades the boss needs (as scripts/boss-fight sets them up): by frame 12000 the bot has
// won day 9, won the boss fight of day 10 and is at sea on day 11.
constexpr int Frames = 12000;
constexpr int Seed = 3;

// The outcome of a run, hashed part by part; each part is kept for the message when they differ.
struct Outcome {
    int ExitCode = -1;
    std::string Output;
    std::string Profile, Analytics, World;
    std::string Hash() const {
        Fnv h;
        h.Add(Profile);
        h.Add(Analytics);
        h.Add(World);
        return h.Hex();
    }
};

Outcome Play(int workers) {
    TempDir profile;
    WriteProfile(profile.Path(), {{"Mission", 8}, {"Coins", 0}, {"uPower", 8}, {"uFish", 8}, {"uBonus", 5}});
    const auto state = profile.Path() / "state.json";
    std::string args = "--autoplay --seed " + std::to_string(Seed) + " --frames " + std::to_string(Frames) +
                       " --dump-state \"" + state.string() + "\"";
    if (workers > 0) args += " --workers " + std::to_string(workers);
    const apptest::RunResult run = apptest::RunGame(profile.Path(), args);
    Outcome o;
    o.ExitCode = run.ExitCode;
    o.Output = run.Output;
    for (const std::string& row : ProfileRows(profile.Path())) o.Profile += row + "\n";
    o.Analytics = ReadFile(profile.Path() / "analytics.jsonl");
    o.World = ReadFile(state);
    return o;
}

}  // namespace

TEST(WholeGameDeterminism, OneFourAndAllWorkersEndInTheSameProfileAnalyticsAndWorld) {
    // The three runs at once: each is one process, and the machine's other cores do the jobs of the
    // runs with workers.
    auto one = std::async(std::launch::async, Play, 1);
    auto four = std::async(std::launch::async, Play, 4);
    // Named: without --workers a run takes at most 8.
    const int allThreads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    auto all = std::async(std::launch::async, Play, allThreads);
    const Outcome runs[] = {one.get(), four.get(), all.get()};
    const char* names[] = {"1 worker", "4 workers", "all workers"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_EQ(runs[i].ExitCode, 0) << runs[i].Output;
        ASSERT_NE(runs[i].World.find("\"frame\": 12000"), std::string::npos) << runs[i].World;
    }
    // The run covers what it claims: day 9 won, the boss of day 10 met and beaten, day 11 begun.
    const Outcome& first = runs[0];
    EXPECT_NE(first.Analytics.find(R"("kind":"missionCompleted","mission":9,)"), std::string::npos);
    EXPECT_NE(first.Output.find("[boss] Boss init"), std::string::npos) << first.Output;
    EXPECT_NE(first.Analytics.find(R"("kind":"missionCompleted","mission":10,)"), std::string::npos);
    EXPECT_NE(first.Analytics.find(R"("kind":"missionStarted","mission":11,)"), std::string::npos);
    EXPECT_NE(first.World.find("\"count\": "), std::string::npos) << "the dump holds the fish";

    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(runs[i].Profile, first.Profile);
        EXPECT_EQ(runs[i].Analytics, first.Analytics);
        EXPECT_EQ(runs[i].World, first.World);
    }
    // The recorded outcome of this run: a change of the game's behaviour changes it. A change that is
    // meant updates it in the same commit and says why.
    EXPECT_EQ(first.Hash(), "688f0070d81bcaff") << "profile:\n" << first.Profile << "world:\n" << first.World;
}
