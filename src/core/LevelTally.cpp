/*
 * Keeps the running tally of one level as plain writes to the static counters in GameOptions, with
 * no state of its own. Amounts are added as given, with no check or clamp, so the rule behind each
 * amount stays with its caller.
 */
#include "core/LevelTally.h"

#include <algorithm>

#include "core/GameOptions.h"

namespace shark {

void LevelTally::Reset() {
    GameOptions::LevelScore = 0;
    GameOptions::LevelSharks = 0;
    GameOptions::LevelFishes = 0;
    GameOptions::LevelComboFishes = 0;
    GameOptions::LevelCoins = 0.0f;
    GameOptions::LevelKilledByHunter = false;
    GameOptions::LevelBossEaten = false;
}

void LevelTally::CreditFish() {
    GameOptions::LevelScore += 1;
    GameOptions::LevelFishes += 1;
}

void LevelTally::CreditShark() {
    GameOptions::LevelSharks += 1;
}

void LevelTally::CreditScore(int points) {
    GameOptions::LevelScore += points;
}

void LevelTally::CreditCoins(float coins) {
    GameOptions::LevelCoins += coins;
}

// Keeps the maximum, not a sum: combos of 3, 7 and 5 fishes leave 7.
void LevelTally::CreditCombo(int fishes) {
    GameOptions::LevelComboFishes = std::max(GameOptions::LevelComboFishes, fishes);
}

void LevelTally::HunterSpawned() {
    GameOptions::LevelHunters += 1;
}

void LevelTally::HunterGone() {
    GameOptions::LevelHunters -= 1;
}

void LevelTally::KilledByHunter() {
    GameOptions::LevelKilledByHunter = true;
}

// Clears the flag that BossEaten sets, so a win over an earlier boss cannot count for this one.
void LevelTally::BossArrived() {
    GameOptions::LevelBossEaten = false;
}

void LevelTally::BossEaten() {
    GameOptions::LevelBossEaten = true;
    GameOptions::LevelSharks += 1;
}

void LevelTally::MultiplyCoins(float factor) {
    GameOptions::LevelCoins *= factor;
}

void LevelTally::SetCoins(float coins) {
    GameOptions::LevelCoins = coins;
}

// The coin scale goes back to 1 on both switches, so turning the booster off also drops any other
// scale set meanwhile.
void LevelTally::SetAllFishGold(bool on) {
    GameOptions::LevelAllFishIsGold = on;
    GameOptions::LevelCoinsScale = 1.0f;
}

}  // namespace shark
