#pragma once
// SharkEnergy: a shark's energy (Shark::Health), and the one place its rules live. Every change the
// game makes is one of the named operations below, so who spends, feeds or bites a shark reads as such,
// and the clamps are written once:
//   Drain  the steady cost of swimming, per frame (may go below zero: the level ends at zero or less)
//   Bite   what a hunter's or the boss's bite takes (may go below zero: below zero the bite has killed)
//   Gain   a fish or a swallowed shark eaten (not clamped on its own; the feeding step clamps)
//   CapAt  never more than the most the shark holds (once per frame, after the drain)
//   ClampTo  within 0 … the most it holds (after each fish, before the fish's own gain)
//   Refill the most the shark holds (level start, revive, a video's refill, the console)
// The value reads as a float wherever the game reads it. Setting it outright from a number is what a
// scene file's "Health" field and a test's set-up do; the game itself goes through the operations.

#include <algorithm>

#include <nlohmann/json.hpp>

namespace shark {

class SharkEnergy {
public:
    // Scene files load the field as a plain number (see ComponentRegistry's field kinds).
    using LoadsAsNumber = float;

    constexpr SharkEnergy() = default;
    constexpr SharkEnergy(float value) : _value(value) {}  // NOLINT: reads and sets as a number

    constexpr operator float() const { return _value; }  // NOLINT: readers keep the game's name

    void Drain(float amount) { _value -= amount; }
    void Bite(float amount) { _value -= amount; }
    void Gain(float amount) { _value += amount; }
    void CapAt(float max) { _value = std::min(_value, max); }
    void ClampTo(float max) { _value = std::clamp(_value, 0.0f, max); }
    void Refill(float max) { _value = max; }

private:
    float _value = 100.0f;
};

inline void from_json(const nlohmann::json& j, SharkEnergy& energy) {
    energy = SharkEnergy(j.get<float>());
}

inline void to_json(nlohmann::json& j, const SharkEnergy& energy) {
    j = static_cast<float>(energy);
}

}  // namespace shark
