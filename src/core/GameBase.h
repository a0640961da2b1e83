#pragma once
// The static heart of a run: start-up order, the global Pause flag, the level cycle (start, end, back to
// the menu), the bookkeeping of every fish the player eats, and one place for button feedback (haptic
// pulse, tap sound).
//
// A run goes: Init (application start) → InitGameBase (splash) → DoShowMenu → [DoStartGame → play →
// DoEndGame → end screen → DoBackToMenu] again and again. Parts of the game that live elsewhere (the
// player's shark, boss, boosters, missions, globe, analytics, ads) are reached through their links
// (core/*Link.h); a part that is absent is skipped.

#include "platform/Notification.h"

namespace shark {

class GameBase {
public:
    // Shortest gap between two haptic pulses, seconds of real time; both pulse kinds share it.
    static constexpr double VibrateInterval = 0.1;
    // How long an eaten gold, power or colourful fish tints the shark.
    static constexpr float EatFlashSeconds = 0.8f;
    static constexpr int TargetFrameRate = 60;

    // True whenever no level is being played (menu, end screen, ad prompts). Everything that moves or
    // eats checks it.
    static inline bool Pause = true;

    // After every fish the player's shark eats.
    static Notification<>& OnFishEated() { return _onFishEated; }
    // When a level ends, before the end screen opens.
    static Notification<>& OnLevelEnd() { return _onLevelEnd; }

    // Once, when the application starts: the version line and the frame-rate target.
    static void Init();
    // Brings up the game's static state in dependency order (the splash calls it).
    static void InitGameBase();

    static void DoShowMenu();
    static void DoStartGame();
    static void ResetGameValues();
    static void DoEndGame();
    static void DoBackToMenu();
    // Score, counters, coins and feedback for one fish of the given type eaten by the player.
    static void DoEatFish(int type);

    static void DoVibrate();
    static void DoVibrateSoft();
    static bool CanVibrate();
    static void DoSoundTap();

    static void Reset();

private:
    static inline Notification<> _onFishEated;
    static inline Notification<> _onLevelEnd;
    static inline double _lastVibrateTime = 0.0;
};

}  // namespace shark
