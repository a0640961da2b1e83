#pragma once
// GameAccessibility: the player's comfort switches, beside the profile's sound and quality options:
// the steering stick's size, a fixed or floating stick, reduced screen shake and flashing (the coin
// counters' shake, the shark's colour flash when it eats, the coin shower's swarm), and larger HUD text.
//
// Each lives in the preference store under a key of its own; a missing key reads 0, so 0 is always the
// way the game looked before the switch existed. Init loads them with the profile; every setter writes
// at once. The readers (the HUD, the stick, the flashes) ask when they act, so a change applies at once.

namespace shark {

class GameAccessibility {
public:
    static constexpr const char* KeyStickSize = "StickSize";
    static constexpr const char* KeyStickFixed = "StickFixed";
    static constexpr const char* KeyReduceMotion = "ReduceMotion";
    static constexpr const char* KeyLargeHudText = "LargeHudText";

    // Stick size steps: 0 normal, 1 large, 2 extra large.
    static constexpr int StickSizes = 3;
    static constexpr float StickScales[StickSizes] = {1.0f, 1.3f, 1.6f};
    static constexpr float LargeHudTextScale = 1.25f;
    // A shower of coins is at most this many coins while motion is reduced.
    static constexpr int ReducedShowerCoins = 5;

    // Loads the four switches, logged as "[settings] NAME: VALUE"; out-of-range sizes are clamped.
    static void Init();

    static int StickSize() { return _stickSize; }
    static void SetStickSize(int size);
    static float StickScale() { return StickScales[_stickSize]; }
    // True: the stick stays at one place near the bottom; false: it appears where a drag starts.
    static bool StickFixed() { return _stickFixed; }
    static void SetStickFixed(bool fixed);
    static bool ReduceMotion() { return _reduceMotion; }
    static void SetReduceMotion(bool reduce);
    static bool LargeHudText() { return _largeHudText; }
    static void SetLargeHudText(bool large);
    static float HudTextScale() { return _largeHudText ? LargeHudTextScale : 1.0f; }

    static void Reset();

private:
    static inline int _stickSize = 0;
    static inline bool _stickFixed = false;
    static inline bool _reduceMotion = false;
    static inline bool _largeHudText = false;
};

}  // namespace shark
