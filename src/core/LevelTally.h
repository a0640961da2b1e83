#pragma once
// LevelTally: the one place the level's tally is credited: score, fish, coins, swallowed sharks, the
// best combo, the hunters alive and how the level's fights went. Everyone reads the counters by the names
// the game gives them (GameOptions::LevelScore, LevelFishes, LevelCoins, LevelSharks, LevelComboFishes,
// LevelHunters, LevelKilledByHunter, LevelBossEaten); the parts above the core (the player's shark,
// the spawn points, the missions, the screens) credit them through these calls and never write them
// themselves, and the core clears them when a level starts or ends.
//
// An amount of coins is worked out by the caller's own rule (a fish's coins times the coin scale and
// the bonus upgrade, a hunter's price times the coin scale) and credited as it is.

namespace shark {

class LevelTally {
public:
    // A new level (or back to the menu): every counter of the tally back to zero, no kill by a hunter
    // and no boss eaten. The hunters alive stay: they live in the sea, not in the level.
    static void Reset();

    // One fish eaten by the player: a point and a fish.
    static void CreditFish();
    // One shark swallowed by the player: a hunter or the boss.
    static void CreditShark();
    static void CreditScore(int points);
    static void CreditCoins(float coins);
    // A combo reached `fishes`: the level keeps its best.
    static void CreditCombo(int fishes);

    // Hunters alive in the level: one placed in the sea, one swallowed.
    static void HunterSpawned();
    static void HunterGone();
    // A hunter's bite took the player's last energy (the end screen and the analytics tell why).
    static void KilledByHunter();
    // A boss came for this level (not eaten yet), and the player swallowed it: a shark too.
    static void BossArrived();
    static void BossEaten();

    // The coins on offer are multiplied (a video that triples them).
    static void MultiplyCoins(float factor);
    // The coins on offer are these and no others (idle coins on the welcome-back screen, a gallery's
    // fixed state).
    static void SetCoins(float coins);

    // The coin booster: while it runs every fish is gold, at the plain coin rate; off again at its end
    // and at every level's start.
    static void SetAllFishGold(bool on);
};

}  // namespace shark
