/*
 * Turns meals into health and the fish count into a stored drain rate, which Spend charges as a
 * share of HealthMax. Refill sets the base that Grown scales, so it must run before Grown. The
 * rate then holds until Refill, Grown or UpdateDrain computes it again.
 */
#include "sharks/PlayerEnergy.h"

#include <cmath>

#include "core/FishTypes.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "sharks/Shark.h"

namespace shark {

float PlayerEnergy::DrainFor(int fishEated) const {
    // At 59 fish the ratio is 1, so whatever the exponent the rate is 1/60 and an unsteered shark
    // loses a full tank in 60 seconds.
    return std::pow((static_cast<float>(fishEated) + 1.0f) / 60.0f, _drainFactor) / 60.0f;
}

void PlayerEnergy::UpdateDrain(int fishEated) {
    _drain = DrainFor(fishEated);
}

void PlayerEnergy::Refill(Shark& shark) {
    _base = static_cast<float>(GameOptions::UPowerCurrent());
    shark.HealthMax = _base;
    shark.Health.Refill(shark.HealthMax);
    UpdateDrain(shark.FishEated);
    _drainFactor = GameConfig::FloatValue(GameConfig::c_health_drain, 0.25f);
}

void PlayerEnergy::Spend(Shark& shark, bool steering, float healthSpend, bool bossFight, float dt) const {
    if (!bossFight) shark.Health.Drain(shark.HealthMax * (steering ? healthSpend : 1.0f) * _drain * dt);
    shark.Health.CapAt(shark.HealthMax);
}

void PlayerEnergy::FishEaten(Shark& shark, bool goldLevel) const {
    if (!goldLevel) shark.Health.Gain(0.25f);
    shark.Health.ClampTo(shark.HealthMax);
}

void PlayerEnergy::FishKindEaten(Shark& shark, int type) const {
    switch (type) {
        case 0:
        case FishType::Plain:
            shark.Health.Gain(0.5f);
            break;
        case FishType::Power:
            shark.Health.Gain(10.0f);
            break;
        case FishType::MassiveSchool:
        case FishType::Eel:
            shark.Health.Gain(2.0f);
            break;
        case FishType::SecondSchool:
            shark.Health.Gain(1.0f);
            break;
        default:
            break;
    }
}

void PlayerEnergy::SharkEaten(Shark& shark, float eatenSize) const {
    shark.Health.Gain(eatenSize * 20.0f);
}

void PlayerEnergy::Grown(Shark& shark) {
    // Size must be above zero for the logarithm; size 1 gives exactly the base, size 2 about 1.3
    // times it.
    shark.HealthMax = _base * (1.0f + std::log10(shark.Size));
    UpdateDrain(shark.FishEated);
}

}  // namespace shark
