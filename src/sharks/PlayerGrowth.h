#pragma once
// PlayerGrowth: the player's shark grows with the fish it eats, in steps of a fifth: size =
// floor(5 × log10(2 × fish + 1)) / 5, from StartSize up to MaxSize. Each step scales the model (after a
// second), widens the berth the fish keep (3 × size + 30), enlarges the energy tank and adds a speed
// bonus of log10(2 × fish + 1) / 20, at most 30 %. The camera rises on its own curve (PlayerCameraRise).

namespace shark {

class PlayerEnergy;
class PlayerTargetBehaviour;

class PlayerGrowth {
public:
    // Back to the start size (a new level or a revive) with the fish's default berth.
    void Reset(PlayerTargetBehaviour& shark);
    // No speed bonus (a new level or a revive, before the size goes back).
    void ResetSpeedBonus() { _speedMod = 1.0f; }
    // One frame: the next step, when the fish eaten reach it.
    void Grow(PlayerTargetBehaviour& shark, PlayerEnergy& energy);

    float SpeedMod() const { return _speedMod; }

private:
    float _speedMod = 1.0f;
};

}  // namespace shark
