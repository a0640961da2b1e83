#pragma once
// PlayerEnergy: the energy rules of the player's shark. The most it holds starts at the energy upgrade's
// value and grows with the shark's size (base × (1 + log10 size)); it drains every frame by a rate that
// rises slowly with the fish eaten ((fish + 1) / 60 to the power of the drain exponent, per sixtieth of
// a second), faster while steered (the skin's HealthSpend); every fish eaten gives a little back and
// some kinds more; a swallowed hunter gives 20 per unit of its size. Boss fights do not drain.
// What it changes on the shark goes through SharkEnergy (Shark::Health).

namespace shark {

class Shark;

class PlayerEnergy {
public:
    // Level start or revive: full energy at the upgrade's value. The drain exponent read from the tuning
    // values only counts from the next recomputation (the first growth step).
    void Refill(Shark& shark);
    // The drain rate for the fish eaten so far.
    void UpdateDrain(int fishEated);
    // One frame: the drain (none in a boss fight), then never more than the most it holds.
    void Spend(Shark& shark, bool steering, float healthSpend, bool bossFight, float dt) const;
    // Any fish eaten: a quarter point back (none on gold levels), kept within 0 … the most.
    void FishEaten(Shark& shark, bool goldLevel) const;
    // What the fish's kind gives on top (on ordinary levels only).
    void FishKindEaten(Shark& shark, int type) const;
    // A swallowed shark of `eatenSize`.
    void SharkEaten(Shark& shark, float eatenSize) const;
    // The shark grew to its current size: a larger tank and the drain for the fish eaten.
    void Grown(Shark& shark);

    float Drain() const { return _drain; }
    float Base() const { return _base; }
    float DrainFactor() const { return _drainFactor; }

private:
    float DrainFor(int fishEated) const;

    float _base = 0.0f;
    float _drain = 0.0f;
    float _drainFactor = 0.25f;
};

}  // namespace shark
