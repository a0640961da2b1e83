// The real game plays on with the bot while its resident memory is read from outside; after the start-up
// the memory holds still. This is the short form (20,000 frames, about five minutes of game time, and a
// loose bound); scripts/endurance plays an hour of game time against the 2 % goal.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "WholeGame.h"

using namespace shark;
using namespace shark::wholetest;

namespace {

// VmRSS of `pid` in KiB, 0 when it cannot be read (the process has gone).
long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

}  // namespace

TEST(WholeGameEndurance, ResidentMemoryHoldsStillThroughLevelsPlayedByTheBot) {
    TempDir profile, logs;
    WriteProfile(profile.Path(), {{"Mission", 8}, {"Coins", 0}, {"uPower", 8}, {"uFish", 8}, {"uBonus", 5}});
    const auto output = logs.Path() / "run.log";
    struct Sample {
        double Seconds;
        long KiB;
    };
    std::vector<Sample> samples;
    int exitCode = -2;
    {
        // Under the sanitizers a shorter run, still into day 10.
        const std::string frames = Sanitized ? "6000" : "20000";
        GameChild game(profile.Path(), {"--autoplay", "--seed", "1", "--frames", frames}, output);
        ASSERT_TRUE(game.Started());
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + std::chrono::minutes(5);
        while (game.Running() && std::chrono::steady_clock::now() < deadline) {
            if (const long kib = ResidentKiB(game.Pid()); kib > 0)
                samples.push_back(
                    {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), kib});
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!game.Kill()) exitCode = game.Wait();
    }
    const std::string log = ReadFile(output);
    ASSERT_EQ(exitCode, 0) << log;
    ASSERT_GE(samples.size(), 20u) << "too few samples to say anything";
    // The run played levels through the screens, not a menu left standing.
    const std::string events = ReadFile(profile.Path() / "analytics.jsonl");
    EXPECT_NE(events.find("\"missionCompleted\""), std::string::npos) << log;
    EXPECT_NE(events.find("\"missionStarted\",\"mission\":10"), std::string::npos) << log;

    // The sample at a tenth of the run against the highest one after it, leaving out the last tenth, where
    // the program takes its world down.
    const double end = samples.back().Seconds;
    long atTenth = samples.front().KiB, highest = 0;
    for (const Sample& s : samples) {
        if (s.Seconds <= 0.1 * end) atTenth = s.KiB;
        if (s.Seconds > 0.1 * end && s.Seconds <= 0.9 * end) highest = std::max(highest, s.KiB);
    }
    const double growth = 100.0 * static_cast<double>(highest - atTenth) / static_cast<double>(atTenth);
    std::printf(
        "[endurance] %zu samples over %.1f s: %ld KiB at 10 %%, at most %ld KiB after, growth %.2f %%\n",
        samples.size(), end, atTenth, highest, growth);
    // Loose for a short run, whose first levels still fill caches (templates, chunks); the hour-long run
    // holds the 2 % goal.
    if (Sanitized)
        GTEST_SKIP() << "AddressSanitizer keeps freed blocks aside: the sampling ran, no bound holds";
    EXPECT_LT(growth, 10.0);
}
