/*
 * Gives sharks their shared helpers: a one-off particle burst, a lookup that answers null for an
 * object without a shark or with an AI one, and a skin match that boss levels turn off.
 */
#include "sharks/Shark.h"

#include "core/GameOptions.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace shark {

void Shark::BurstEatEffect(const glm::vec4& color, int count) {
    if (ParticleSystem* fx = EatEffect.Get()) {
        fx->SetStartColor(color);
        fx->Emit(count);
    }
}

Shark* Shark::PlayerOn(const GameObject& object) {
    Shark* shark = object.GetComponent<Shark>();
    return shark && !shark->AI ? shark : nullptr;
}

bool Shark::SameSkinAndNotABoss(const Shark& shark) const {
    if (GameOptions::LevelIsBoss()) return false;
    return SameSkin(shark);
}

}  // namespace shark
