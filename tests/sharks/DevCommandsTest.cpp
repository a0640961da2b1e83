/*
 * Types lines into the developer console and checks each one twice: by the answer captured from
 * the log and by the game state or stored preference behind it. The fixture pauses the game and
 * installs the commands, which start out locked, so a test that wants a command to act calls
 * Unlock() first. The tables run top to bottom on one game, and a row may depend on what an
 * earlier row left behind. Refused lines are tested as closely as accepted ones, since they must
 * leave coins, mission, distance and sharks untouched.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlayerFixture.h"
#include "app/DevCommands.h"
#include "core/GamePurchase.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/console/Console.h"

using namespace shark;
using shark::sharkstest::PlayerFixture;

namespace {

class DevCommandsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        GameBase::Pause = true;
        DevCommands::Install();
    }

    // The word is the build's: the test types whatever CMake was configured with.
    static void Unlock() {
        // A failed ASSERT returns from this helper only, not from the test that called it; the
        // failure is recorded, but the test goes on with the commands still locked.
        ASSERT_TRUE(Console::Execute(std::string(DevCommands::UnlockWord())));
        ASSERT_TRUE(DevCommands::Unlocked());
    }
};

TEST_F(DevCommandsTest, ConsoleCommandsShowAndChangeTheGame) {
    Unlock();
    Frames(1);
    struct Case {
        const char* Line;
        const char* Answer;
    };
    // Order matters: "level 10" must run before the second "level", which reports what it set. The
    // two "stats" rows look for two pieces of the same answer.
    const Case cases[] = {
        {"level", "[console] level 1"},
        {"level 10", "[console] the next level is 10"},
        {"level", "[console] level 10 (boss)"},
        {"level 0", "[console] level: \"0\" is not a level number (1 or more)"},
        {"level ten", "[console] level: \"ten\" is not a level number (1 or more)"},
        {"level 1000002", "[console] level: 1000002 is out of range (1 to 1000001)"},
        {"level 99999999999", "[console] level: 99999999999 is out of range (1 to 1000001)"},
        {"stats", "[console] frame "},
        {"stats", " fish eaten 0"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each row, so an answer logged by an earlier row cannot satisfy this
        // one.
        LogCapture log;
        // Execute returns true for a known command even when its argument is refused, so only the
        // log line tells success from refusal.
        EXPECT_TRUE(Console::Execute(c.Line)) << c.Line;
        EXPECT_TRUE(log.Contains(c.Answer)) << c.Line;
    }
    // The level is the mission plus one: "level 10" leaves Mission at 9, and the refused rows
    // after it must not move it.
    EXPECT_EQ(GameOptions::Mission(), 9);
    Player->Health = 3.0f;
    EXPECT_TRUE(Console::Execute("energy"));
    EXPECT_EQ(Player->Health, Player->HealthMax);
}

// Before the word every command does nothing and says nothing (only the console's echo of the line),
// and the game stays as it was.
TEST_F(DevCommandsTest, EveryCommandIsLockedUntilTheWord) {
    GameOptions::SetCoins(120);
    GameOptions::SetMission(3);
    Player->Health = 3.0f;
    // A key that belongs to no command; it would be gone if the locked "reset" got through.
    Preferences::Store().SetInt("Marker", 7);
    // Mixes good, missing and malformed arguments. "money" and "money abc" would draw an error
    // once unlocked, so their silence shows that the lock is checked before the arguments are.
    const char* lines[] = {"stats",    "level",      "level 10",  "energy",     "mediation",
                           "reset",    "money 5000", "mission 7", "distance 5", "sharks 5",
                           "nobanner", "money",      "money abc"};
    for (const char* line : lines) {
        LogCapture log;
        EXPECT_TRUE(Console::Execute(line)) << line;
        // One line is the echo alone, which the next check confirms.
        EXPECT_EQ(log.Lines().size(), 1u) << line;
        EXPECT_TRUE(log.Contains(std::string("[console] > ") + line)) << line;
    }
    EXPECT_EQ(GameOptions::Coins(), 120);
    EXPECT_EQ(GameOptions::Mission(), 3);
    EXPECT_EQ(GameOptions::TravelDistance(), 0);
    EXPECT_EQ(GameOptions::SharksKill(), 0);
    EXPECT_EQ(Player->Health, 3.0f);
    EXPECT_EQ(Preferences::Store().GetInt("Marker", 0), 7);
    EXPECT_FALSE(GamePurchase::AdsDisabled);
    EXPECT_FALSE(DevCommands::Unlocked());
}

TEST_F(DevCommandsTest, MoneyIsSetOnlyAfterTheWord) {
    GameOptions::SetCoins(300);
    Console::Execute("money 5000");
    EXPECT_EQ(GameOptions::Coins(), 300);
    Unlock();
    LogCapture log;
    Console::Execute("money 5000");
    EXPECT_EQ(GameOptions::Coins(), 5000);
    // The stored value is read as well, so setting the coins only in memory would not pass.
    EXPECT_EQ(Preferences::Store().GetInt("Coins", 0), 5000);
    EXPECT_TRUE(log.Contains("[console] coins 5000"));
}

// Each bad argument is one line naming the fault; the value it would have changed stays.
TEST_F(DevCommandsTest, BadArgumentsAreAnsweredAndChangeNothing) {
    Unlock();
    // These values put "distance 100" and "sharks 11" inside their ranges but below the current
    // 800 and 12, so the rule that they only rise is what refuses them.
    GameOptions::SetCoins(300);
    GameOptions::SetMission(4);
    GameOptions::SetTravelDistance(800);
    GameOptions::SetSharksKill(12);
    struct Case {
        const char* Line;
        const char* Answer;
    };
    // "12k" and "1.5" must not be read as 12 or 1. "-1" is a number, so it fails on range instead.
    // The twenty-digit value does not fit in 64 bits, yet it must be answered as out of range with
    // its digits as typed. "sharks " with a trailing space counts as having no argument.
    const Case cases[] = {
        {"money", "[console] money: needs one number from 0 to 10000000"},
        {"money 1 2", "[console] money: takes exactly one number from 0 to 10000000"},
        {"money lots", "[console] money: \"lots\" is not a number"},
        {"money 12k", "[console] money: \"12k\" is not a number"},
        {"money 1.5", "[console] money: \"1.5\" is not a number"},
        {"money -1", "[console] money: -1 is out of range (0 to 10000000)"},
        {"money 10000001", "[console] money: 10000001 is out of range (0 to 10000000)"},
        {"money 99999999999999999999",
         "[console] money: 99999999999999999999 is out of range (0 to 10000000)"},
        {"mission", "[console] mission: needs one number from 0 to 1000000"},
        {"mission x", "[console] mission: \"x\" is not a number"},
        {"mission 1000001", "[console] mission: 1000001 is out of range (0 to 1000000)"},
        {"distance", "[console] distance: needs one number from 0 to 1000000000"},
        {"distance -5", "[console] distance: -5 is out of range (0 to 1000000000)"},
        {"distance 100", "[console] distance: 100 is below the travel distance of 800, which only rises"},
        {"sharks ", "[console] sharks: needs one number from 0 to 1000000"},
        {"sharks 1000001", "[console] sharks: 1000001 is out of range (0 to 1000000)"},
        {"sharks 11", "[console] sharks: 11 is below the sharks eaten of 12, which only rises"},
        {"reset now", "[console] reset: takes no arguments"},
        {"nobanner please", "[console] nobanner: takes no arguments"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_TRUE(Console::Execute(c.Line)) << c.Line;
        EXPECT_TRUE(log.Contains(c.Answer)) << c.Line << "\n"
                                            << (log.Lines().empty() ? "" : log.Lines().back());
    }
    EXPECT_EQ(GameOptions::Coins(), 300);
    EXPECT_EQ(GameOptions::Mission(), 4);
    EXPECT_EQ(GameOptions::TravelDistance(), 800);
    EXPECT_EQ(GameOptions::SharksKill(), 12);
    EXPECT_FALSE(GamePurchase::AdsDisabled);
    // The refused "reset now" must not have deleted anything.
    EXPECT_TRUE(Preferences::Store().HasKey("Coins"));
}

TEST_F(DevCommandsTest, UnlockedCommandsChangeTheProfile) {
    Unlock();
    struct Case {
        const char* Line;
        const char* Answer;
        const char* Key;
        int Stored;
    };
    // Both ends of the money range are accepted. The repeated "distance 5000" shows that a value
    // equal to the current one is allowed; only a lower one is refused. A null Key skips the check
    // of the store.
    const Case cases[] = {
        {"money 0", "[console] coins 0", "Coins", 0},
        {"money 10000000", "[console] coins 10000000", "Coins", 10000000},
        {"mission 0", "[console] mission 0 (the next level is 1)", nullptr, 0},
        {"mission 19", "[console] mission 19 (the next level is 20)", "Mission", 19},
        {"distance 5000", "[console] travel distance 5000", "TravelDistance", 5000},
        {"distance 5000", "[console] travel distance 5000", "TravelDistance", 5000},
        {"sharks 40", "[console] sharks eaten 40", "SharksKill", 40},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_TRUE(Console::Execute(c.Line)) << c.Line;
        EXPECT_TRUE(log.Contains(c.Answer)) << c.Line;
        if (c.Key) {
            // The default of -1 matches no Stored value in the table, so a key that was not
            // written fails the row.
            EXPECT_EQ(Preferences::Store().GetInt(c.Key, -1), c.Stored) << c.Line;
        }
    }
    EXPECT_EQ(GameOptions::Mission(), 19);

    Console::Execute("nobanner");
    EXPECT_TRUE(GamePurchase::AdsDisabled);
    EXPECT_TRUE(GamePurchase::NoAds());

    // Reset comes last because it deletes the keys the rows above rely on. Those rows wrote
    // "Coins" and "SharksKill", so their absence here is the work of the reset.
    LogCapture log;
    Console::Execute("reset");
    EXPECT_FALSE(Preferences::Store().HasKey("Coins"));
    EXPECT_FALSE(Preferences::Store().HasKey("SharksKill"));
    EXPECT_TRUE(log.Contains("[console] reset: every stored preference is deleted"));
}

TEST_F(DevCommandsTest, TheUnlockWordIsNineLowerCaseLettersAndUnlisted) {
    struct Case {
        const char* Word;
        bool Valid;
    };
    // Several bad words have the right length and fail on one character: a capital, a digit or a
    // space. In UTF-8 "abcdéfgh" is eight letters but nine bytes, so counting bytes alone would
    // let it through.
    const Case cases[] = {
        {"abcdefghi", true},   {"zzzzzzzzz", true},  {"abcdefgh", false},
        {"abcdefghij", false}, {"Abcdefghi", false}, {"abcd3fghi", false},
        {"abcd efgh", false},  {"", false},          {"abcdéfgh", false},
    };
    for (const Case& c : cases) EXPECT_EQ(DevCommands::IsValidUnlockWord(c.Word), c.Valid) << c.Word;
    EXPECT_TRUE(DevCommands::IsValidUnlockWord(DevCommands::UnlockWord()));

    // help lists every command but the word.
    LogCapture help;
    Console::Execute("help");
    EXPECT_TRUE(help.Contains("[console] money <coins> - Set Money"));
    EXPECT_TRUE(help.Contains("[console] nobanner - Hide Banner"));
    // Echo lines are skipped, because they repeat what was typed rather than what help lists.
    for (const std::string& line : help.Lines())
        if (line.find("[console] > ") == std::string::npos) {
            EXPECT_EQ(line.find(std::string(DevCommands::UnlockWord())), std::string::npos) << line;
        }

    // A near miss is no unlock.
    std::string nearMiss(DevCommands::UnlockWord());
    // The last letter becomes 'a', or 'b' if it already was 'a', so the result differs from the
    // word whatever the build uses.
    nearMiss.back() = nearMiss.back() == 'a' ? 'b' : 'a';
    EXPECT_FALSE(Console::Execute(nearMiss));
    EXPECT_FALSE(Console::Execute(std::string(DevCommands::UnlockWord()) + "x"));
    EXPECT_FALSE(DevCommands::Unlocked());

    LogCapture log;
    Unlock();
    EXPECT_TRUE(log.Contains("[console] the developer commands are unlocked until the game closes"));
    // Typing the word again does not lock the commands; it only says that they are open.
    Console::Execute(std::string(DevCommands::UnlockWord()));
    EXPECT_TRUE(log.Contains("[console] the developer commands are already unlocked"));
}

}  // namespace
