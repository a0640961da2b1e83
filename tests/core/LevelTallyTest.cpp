// The level's tally: what each credit adds to the counters the game reads.
#include <gtest/gtest.h>

#include "core/GameOptions.h"
#include "core/LevelTally.h"

namespace shark {
namespace {

// The exact totals hold only when the counters are at zero as the test begins.
TEST(LevelTally, CreditsAddToTheCountersTheGameReads) {
    LevelTally::CreditFish();
    LevelTally::CreditFish();
    LevelTally::CreditScore(40);
    LevelTally::CreditShark();
    LevelTally::CreditCoins(50.0f);
    LevelTally::CreditCoins(12.5f);
    EXPECT_EQ(GameOptions::LevelFishes, 2);
    EXPECT_EQ(GameOptions::LevelScore, 42) << "a point per fish and the 40 credited";
    EXPECT_EQ(GameOptions::LevelSharks, 1);
    // 50 and 12.5 add up to a value a float holds exactly, so plain equality is enough.
    EXPECT_EQ(GameOptions::LevelCoins, 62.5f);
}

TEST(LevelTally, ComboKeepsTheBestOfTheLevel) {
    LevelTally::CreditCombo(7);
    // The smaller combo leaves the 7 in place; a counter that added them up would show 11.
    LevelTally::CreditCombo(4);
    EXPECT_EQ(GameOptions::LevelComboFishes, 7);
    LevelTally::CreditCombo(9);
    EXPECT_EQ(GameOptions::LevelComboFishes, 9);
}

TEST(LevelTally, CoinsOnOfferCanBeTripledOrSetAndAResetClearsEverything) {
    // SetCoins writes the amount and MultiplyCoins scales what is there: 120 times 3 gives 360.
    LevelTally::SetCoins(120.0f);
    LevelTally::MultiplyCoins(3.0f);
    EXPECT_EQ(GameOptions::LevelCoins, 360.0f);

    // Moves the counters away from zero first, so that the zeros after Reset prove something.
    LevelTally::CreditFish();
    LevelTally::CreditShark();
    LevelTally::CreditCombo(6);
    LevelTally::KilledByHunter();
    LevelTally::BossEaten();
    LevelTally::HunterSpawned();
    GameOptions::LevelCoinsScale = 2.0f;
    LevelTally::Reset();
    EXPECT_EQ(GameOptions::LevelScore, 0);
    EXPECT_EQ(GameOptions::LevelFishes, 0);
    EXPECT_EQ(GameOptions::LevelSharks, 0);
    EXPECT_EQ(GameOptions::LevelComboFishes, 0);
    EXPECT_EQ(GameOptions::LevelCoins, 0.0f);
    EXPECT_FALSE(GameOptions::LevelKilledByHunter);
    EXPECT_FALSE(GameOptions::LevelBossEaten);
    EXPECT_EQ(GameOptions::LevelHunters, 1) << "the hunters alive live in the sea, not in the level";
    EXPECT_EQ(GameOptions::LevelCoinsScale, 2.0f) << "the booster's scale is not part of the tally";
}

TEST(LevelTally, HuntersAliveAndHowTheFightsWent) {
    LevelTally::HunterSpawned();
    LevelTally::HunterSpawned();
    LevelTally::HunterGone();
    // Two spawned less one gone.
    EXPECT_EQ(GameOptions::LevelHunters, 1);

    LevelTally::KilledByHunter();
    EXPECT_TRUE(GameOptions::LevelKilledByHunter);

    // Set by hand, because a flag that was already false could not show that BossArrived clears
    // it.
    GameOptions::LevelBossEaten = true;
    LevelTally::BossArrived();
    EXPECT_FALSE(GameOptions::LevelBossEaten) << "a new boss is not eaten yet";
    LevelTally::BossEaten();
    EXPECT_TRUE(GameOptions::LevelBossEaten);
    // CreditShark is not called in this test, so the one shark comes from BossEaten; neither the
    // hunters nor the boss's arrival add to it.
    EXPECT_EQ(GameOptions::LevelSharks, 1) << "the boss counts as a swallowed shark";
}

}  // namespace
}  // namespace shark
