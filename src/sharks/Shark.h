#pragma once
// Shark: what every shark in the sea has in common, the player's and the hunters. Size is the only
// quantity compared when two sharks meet; the three hooks let the player's shark answer being swallowed
// into, bitten and protected (the hunters keep the do-nothing defaults).

#include <string>

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "sharks/SharkEnergy.h"

namespace shark {

class GameObject;
class ParticleSystem;
class SharkHead;

class Shark : public Component {
public:
    // The energy; it changes only through SharkEnergy's operations (see SharkEnergy.h).
    SharkEnergy Health = 100.0f;
    float HealthMax = 100.0f;
    Ref<ParticleSystem> EatEffect;  // eating and biting effects
    float Price = 100.0f;           // coins (times the level's coin scale) when this shark is eaten
    float Size = 3.0f;
    bool AI = true;  // false for the player's shark only
    Ref<shark::SharkHead> SharkHead;
    int FishEated = 0;

    // This shark has swallowed `shark`.
    virtual void EatShark(Shark& shark) { (void)shark; }
    // This shark has been bitten by `shark` (the bite power is already off Health).
    virtual void BiteByShark(Shark& shark) { (void)shark; }
    // True while this shark may not be bitten.
    virtual bool UnderProtection() const { return false; }

    void RestoreFullHealth() { Health.Refill(HealthMax); }
    // The eat effect, when there is one, emits `count` particles of `color`.
    void BurstEatEffect(const glm::vec4& color, int count);
    bool SameSkin(const Shark& shark) const { return _sharkSkin == shark._sharkSkin; }
    // No truce between equal skins in a boss fight.
    bool SameSkinAndNotABoss(const Shark& shark) const;

    const std::string& SkinName() const { return _sharkSkin; }

    // The player's shark (the one without AI) on `object`, or null: what creatures, landmarks and
    // hunters notice in their triggers.
    static Shark* PlayerOn(const GameObject& object);

    // The shared fields, for the Describe of a derived component.
    template <typename T>
    static void DescribeShark(ComponentFields<T>& f) {
        f.Add("Health", static_cast<SharkEnergy T::*>(&Shark::Health))
            .Add("HealthMax", static_cast<float T::*>(&Shark::HealthMax))
            .Add("EatEffect", static_cast<Ref<ParticleSystem> T::*>(&Shark::EatEffect))
            .Add("Price", static_cast<float T::*>(&Shark::Price))
            .Add("Size", static_cast<float T::*>(&Shark::Size))
            .Add("AI", static_cast<bool T::*>(&Shark::AI))
            .Add("SharkHead", static_cast<Ref<shark::SharkHead> T::*>(&Shark::SharkHead))
            .Add("FishEated", static_cast<int T::*>(&Shark::FishEated));
    }

protected:
    std::string _sharkSkin;
};

}  // namespace shark
