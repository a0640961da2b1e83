// The real program with --autoplay, headless: the screen bot plays the menu through the same taps a
// finger makes, and the saved profile shows what it bought.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TempDir.h"
#include "platform/PreferenceStore.h"

using namespace shark;

namespace {
// The lines of `output` that contain `tag`, in order.
std::vector<std::string> LinesWith(const std::string& output, const std::string& tag) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = std::min(output.find('\n', start), output.size());
        const std::string line = output.substr(start, end - start);
        if (line.find(tag) != std::string::npos) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

apptest::RunResult Autoplay(const TempDir& profile, int coins, int frames, const std::string& more = {}) {
    {
        SqlitePreferenceStore store(profile.Path());
        store.SetInt("Coins", coins);
    }
    return apptest::RunGame(profile.Path(), "--autoplay --frames " + std::to_string(frames) + more);
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

TEST(AutoplayEndToEnd, TheBotBuysTheCheapestAffordableUpgradesOneByOneThenStartsTheLevel) {
    TempDir profile;
    // 15 s: the menu, the purchases and the start; the first level is still being played.
    const apptest::RunResult run = Autoplay(profile, 100, 900);
    ASSERT_EQ(run.ExitCode, 0) << run.Output;

    // With the built-in prices (level 1: energy 7, shoal 6, bonus 5; level 2: energy 33, shoal 31,
    // bonus 25; bonus level 3: 64) and 100 coins, the cheapest affordable one each time:
    // bonus 5, shoal 6, energy 7, bonus 25, shoal 31 leave 26 coins, less than anything else costs.
    const std::string menu = "[autoplay] tap UI/MainContainer/Menu/";
    const std::vector<std::string> expected = {menu + "Buttons/UpgradeBonus",  menu + "Buttons/UpgradeShoal",
                                               menu + "Buttons/UpgradeEnergy", menu + "Buttons/UpgradeBonus",
                                               menu + "Buttons/UpgradeShoal",  menu + "StartButton"};
    EXPECT_EQ(LinesWith(run.Output, "[autoplay]"), expected) << run.Output;
    const auto screens = LinesWith(run.Output, "[main] screen:");
    EXPECT_EQ(screens, (std::vector<std::string>{"[main] screen: Menu", "[main] screen: InGame"}));

    SqlitePreferenceStore store(profile.Path());
    EXPECT_EQ(store.GetInt("uPower"), 1);
    EXPECT_EQ(store.GetInt("uFish"), 2);
    EXPECT_EQ(store.GetInt("uBonus"), 2);
    EXPECT_EQ(store.GetInt("Coins"), 26);
}

TEST(AutoplayEndToEnd, TheSameSeedPlaysTheSameScreens) {
    TempDir a, b;
    // The world at the end too: the taps alone hardly depend on the sea, the fish and sharks do.
    const auto dump = [](const TempDir& profile) {
        return " --dump-state \"" + (profile.Path() / "state.json").string() + "\"";
    };
    const apptest::RunResult first = Autoplay(a, 100, 3000, dump(a));
    const apptest::RunResult second = Autoplay(b, 100, 3000, dump(b));
    ASSERT_EQ(first.ExitCode, 0) << first.Output;
    ASSERT_EQ(second.ExitCode, 0) << second.Output;
    const auto plays = [](const std::string& output) {
        auto lines = LinesWith(output, "[autoplay]");
        for (const std::string& l : LinesWith(output, "[main] screen:")) lines.push_back(l);
        return lines;
    };
    EXPECT_GT(plays(first.Output).size(), 6u);
    EXPECT_EQ(plays(first.Output), plays(second.Output));
    SqlitePreferenceStore storeA(a.Path()), storeB(b.Path());
    for (const char* key : {"Coins", "uPower", "uFish", "uBonus", "Mission"})
        EXPECT_EQ(storeA.GetInt(key), storeB.GetInt(key)) << key;
    const std::string worldA = ReadText(a.Path() / "state.json");
    EXPECT_NE(worldA.find("\"positionsHash\""), std::string::npos) << worldA;
    EXPECT_EQ(worldA, ReadText(b.Path() / "state.json"));
    EXPECT_EQ(ReadText(a.Path() / "analytics.jsonl"), ReadText(b.Path() / "analytics.jsonl"));
}

TEST(AutoplayEndToEnd, AfterFiveHoursAwayTheBotTakesTheTripledIdleCoinsByVideo) {
    TempDir profile;
    // A first run on 2026-01-01 stamps the profile; the second comes back five hours later.
    ASSERT_EQ(apptest::RunGame(profile.Path(), "--frames 200").ExitCode, 0);
    const apptest::RunResult run = apptest::RunGame(
        profile.Path(), "--autoplay --frames 600 --wall-clock " + std::to_string(1767225600 + 5 * 3600));
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    const auto plays = LinesWith(run.Output, "] screen:");
    ASSERT_GE(plays.size(), 2u) << run.Output;
    EXPECT_EQ(plays[0], "[main] screen: Back");
    EXPECT_EQ(plays[1], "[main] screen: Menu");
    const auto taps = LinesWith(run.Output, "[autoplay]");
    ASSERT_FALSE(taps.empty());
    EXPECT_EQ(taps[0], "[autoplay] tap UI/MainContainer/Back/ClaimMore");
    std::ifstream analytics(profile.Path() / "analytics.jsonl");
    const std::string events((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
    EXPECT_NE(events.find(R"("name":"rvWatched","params":{"location":"idle_earnings"})"), std::string::npos)
        << events;
}
