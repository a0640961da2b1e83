#pragma once
// SharkEncounter: what happens when a hunter H has the player's shark P in sight, once per frame of
// play. Size decides: a bigger P makes H flee and swallows it when close; otherwise H chases and bites.
// Equal sizes count for the hunter. Outside boss fights a hunter wearing the player's skin keeps a
// truce (no fleeing, no chasing, no biting) but is still swallowed; a booster carrier never flees,
// because being caught is its purpose.
//
// Radii scale with the shark doing the work: the swallow radius with P's size, the bite radius with
// H's. A bite has no cooldown; it repeats every frame in which the conditions hold, and each one knocks
// H's cruising speed back to zero, so in practice H drops back and comes again. Because it repeats per
// frame, the energy it takes is BitePower per sixtieth of a second of the frame (BiteEnergy): a 60 Hz
// frame takes the whole BitePower, a 120 Hz frame half, and a touch drains as fast at any frame rate.
//
// P is any Shark (the player's is the one with AI false); its hooks EatShark, BiteByShark and
// UnderProtection give the player's side of each outcome.

#include <string>

namespace shark {

class Hunter;
class Shark;

enum class EncounterOutcome { None, Eaten, Bite };

struct EncounterResult {
    EncounterOutcome Outcome = EncounterOutcome::None;
    // H forgot P (P swam beyond the leash) and picked a new target.
    bool Released = false;
};

class SharkEncounter {
public:
    static constexpr const char* EffectTemplate = "Prefab/FX/fx_fish_hunter";
    static constexpr float EffectAlpha = 0.7f;
    static constexpr int EatenParticles = 200;
    static constexpr int BiteParticles = 30;
    // Bite powers are tuned as energy per frame at this rate.
    static constexpr float BiteFrameRate = 60.0f;

    // Energy one frame of contact takes: bitePower for each 1/BiteFrameRate s of the frame's dt. Shared
    // with the boss, whose bite repeats per frame too.
    static float BiteEnergy(float bitePower, float dt) { return bitePower * (dt * BiteFrameRate); }

    // P counts as bigger: strictly larger, or every hunter ignores the player's size (fat booster).
    static bool PlayerIsBigger(const Shark& player, const Shark& hunter);

    // One frame of the meeting, leash included.
    static EncounterResult Meet(Hunter& hunter, Shark& player);

    // The two outcomes, step by step.
    static void Eaten(Hunter& hunter, Shark& player);
    static void Bite(Hunter& hunter, Shark& player);

    // "+" and the price as the player reads it: "+100".
    static std::string PriceText(float price);
};

}  // namespace shark
