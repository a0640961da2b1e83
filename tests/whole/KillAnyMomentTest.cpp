// The real game killed with SIGKILL at random moments, again and again on one profile, as a phone ends an
// app swiped away: after every kill the database is whole, opens where it is (never moved aside), nothing
// that only grows has gone back, and the analytics journal holds whole JSON lines, apart from a last line
// the kill cut, which the next run leaves alone and starts after.
//
// SHARK_KILL_RUNS sets the number of kills (default 50) and SHARK_KILL_SEED the seed of the moments (default:
// a fresh one, printed, so a failure can be replayed); scripts/kill-soak runs a long series.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "WholeGame.h"

using namespace shark;
using namespace shark::wholetest;

namespace {

// What only grows: the day reached, the records, the upgrade levels bought. (Coins are spent, so they
// may fall; the profile keeps no running total of coins earned.)
const char* const GrowingKeys[] = {"Mission",      "HighFishScore",  "TravelDistance", "SharksKill",
                                   "CrescentFish", "AdventureScore", "AdventureTime",  "uPower",
                                   "uFish",        "uBonus"};

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// The journal's lines; `endsWithBreak` tells whether the file's last line is complete.
std::vector<std::pair<std::size_t, std::string>> JournalLines(const std::string& text, bool& endsWithBreak) {
    std::vector<std::pair<std::size_t, std::string>> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(start, text.substr(start, end - start));
        start = end + 1;
    }
    endsWithBreak = text.empty() || text.back() == '\n';
    return lines;
}

bool WholeJsonLine(const std::string& line) {
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    return !parsed.is_discarded() && parsed.is_object() && parsed.contains("kind");
}

}  // namespace

TEST(WholeGameKill, KilledAtRandomMomentsTheProfileStaysWholeAndNothingThatGrowsGoesBack) {
    const int runs = EnvInt("SHARK_KILL_RUNS", 50);
    const unsigned seed =
        static_cast<unsigned>(EnvInt("SHARK_KILL_SEED", static_cast<int>(std::random_device{}() >> 1)));
    // After the menu: long enough for a run to pass its purchases and a level's end (the game runs
    // headless at thousands of frames a second), short enough for fifty kills in half a CI minute.
    const int maxDelayMs = EnvInt("SHARK_KILL_MAX_MS", 500);
    std::printf("[kill] %d kills, moments seeded %u, up to %d ms after the menu\n", runs, seed, maxDelayMs);
    SCOPED_TRACE(testing::Message() << "SHARK_KILL_SEED=" << seed);
    TempDir profile, logs;
    // Day 9 with coins to spend, so the kills find purchases, the boss day and level ends to cut into.
    WriteProfile(profile.Path(),
                 {{"Mission", 8}, {"Coins", 3000}, {"uPower", 6}, {"uFish", 6}, {"uBonus", 4}});

    // The moments span the start-up, as long as this build takes to show the menu (several times longer
    // under the sanitizers), and then maxDelayMs of play.
    int startMs = 0;
    {
        const auto output = logs.Path() / "start.log";
        GameChild game(profile.Path(), {"--autoplay", "--frames", "1000000000"}, output);
        const auto start = std::chrono::steady_clock::now();
        while (ReadFile(output).find("[main] screen: Menu") == std::string::npos) {
            ASSERT_TRUE(game.Running()) << ReadFile(output);
            ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60)) << ReadFile(output);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        startMs = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::printf("[kill] the menu came after %d ms\n", startMs);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, startMs + maxDelayMs);

    std::map<std::string, int> highest;
    std::set<std::string> ownedSkins;
    std::map<std::size_t, std::string> cutLines;  // start offset → text of each line a kill cut
    int changedProfile = 0, cutByKill = 0, cutByHand = 0;
    std::string lastRows;
    for (int i = 0; i < runs; ++i) {
        SCOPED_TRACE(testing::Message() << "kill " << i + 1);
        // Now and then the journal's last line is cut by hand, as a torn write would leave it (a kill
        // alone rarely lands inside one write): the next run must keep it apart from its own lines.
        if (i % 7 == 6) {
            const auto journal = profile.Path() / "analytics.jsonl";
            std::string text = ReadFile(journal);
            if (text.size() > 2 && text.back() == '\n') {
                const std::size_t lastStart = text.rfind('\n', text.size() - 2);
                const std::size_t from = lastStart == std::string::npos ? 0 : lastStart + 1;
                const std::size_t cut = from + (text.size() - 1 - from) / 2;
                if (cut > from) {
                    std::filesystem::resize_file(journal, cut);
                    cutLines[from] = text.substr(from, cut - from);
                    ++cutByHand;
                }
            }
        }
        const auto output = logs.Path() / ("run-" + std::to_string(i) + ".log");
        const int ms = delay(random);
        {
            GameChild game(profile.Path(),
                           {"--autoplay", "--seed", std::to_string(i + 1), "--frames", "1000000000"}, output);
            ASSERT_TRUE(game.Started());
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            ASSERT_TRUE(game.Kill()) << "the game ended before the kill, after " << ms << " ms (exit "
                                     << game.Wait() << "):\n"
                                     << ReadFile(output);
        }
        SCOPED_TRACE(testing::Message() << "killed after " << ms << " ms; its log:\n" << ReadFile(output));

        // The file as the kill left it, read without writing.
        {
            ReadOnlyDb db(profile.Path() / "profile.db");
            ASSERT_TRUE(db.IsOpen());
            ASSERT_EQ(db.Rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        }
        // Opened as the game opens it: in place, not moved aside as unreadable.
        int coins = 0;
        {
            SqlitePreferenceStore store(profile.Path());
            ASSERT_TRUE(store.IsOpen());
            ASSERT_TRUE(store.Saves());
            for (const char* key : GrowingKeys) {
                const int value = store.GetInt(key);
                EXPECT_GE(value, highest[key]) << key << " went back";
                highest[key] = std::max(highest[key], value);
            }
            coins = store.GetInt("Coins");
        }
        for (const auto& entry : std::filesystem::directory_iterator(profile.Path()))
            ASSERT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos)
                << entry.path() << ": the profile was moved aside";
        std::set<std::string> skins;
        std::string rows;
        for (const std::string& row : ProfileRows(profile.Path())) {
            if (row.rfind("Skin_", 0) == 0 && row.size() > 2 && row.substr(row.size() - 2) == "|1")
                skins.insert(row.substr(0, row.find('|')));
            if (row.rfind("OpenSysTime|", 0) != 0) rows += row + "\n";
        }
        for (const std::string& skin : ownedSkins)
            EXPECT_TRUE(skins.count(skin)) << skin << " is no longer owned";
        ownedSkins.insert(skins.begin(), skins.end());
        if (rows != lastRows) ++changedProfile;
        lastRows = rows;
        EXPECT_GE(coins, 0);

        // Whole lines, apart from lines that were last when a run ended and were left as they were.
        bool endsWithBreak = true;
        const auto lines = JournalLines(ReadFile(profile.Path() / "analytics.jsonl"), endsWithBreak);
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const auto& [start, text] = lines[l];
            if (WholeJsonLine(text)) continue;
            const bool last = l + 1 == lines.size();
            if (last && !endsWithBreak) {
                cutLines[start] = text;
                ++cutByKill;
                continue;
            }
            const auto known = cutLines.find(start);
            EXPECT_TRUE(known != cutLines.end() && known->second == text)
                << "line " << l + 1 << " at byte " << start
                << " is neither whole nor a cut left alone: " << text;
        }
    }
    std::printf(
        "[kill] %d kills: the profile changed after %d, %d journal lines cut by a kill, %d by hand; "
        "day %d reached, upgrades %d/%d/%d, %zu skins owned\n",
        runs, changedProfile, cutByKill, cutByHand, highest["Mission"] + 1, highest["uPower"],
        highest["uFish"], highest["uBonus"], ownedSkins.size());
    // The kills fell while the game was saving, not only before it first wrote.
    EXPECT_GE(changedProfile, std::max(1, runs / 25));
}
