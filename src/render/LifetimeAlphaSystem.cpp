/*
 * Recolours particle sprites from their lifetime value in parallel batches, each result depending
 * on that entity's own components alone.
 */
#include "render/LifetimeAlphaSystem.h"

#include "platform/ecs/World.h"
#include "schools/ParticleLifetime.h"
#include "schools/Sprite_Data.h"

namespace shark {

glm::vec4 LifetimeAlphaSystem::ColorAt(const LifetimeAlpha& fade, float value) {
    // The negated test also catches a NaN Max.
    if (!(fade.Max > 0.0f)) return fade.ToColor;
    // With Max 2, a value of 0.5 gives a quarter FromColor and three quarters ToColor.
    return fade.ToColor + (fade.FromColor - fade.ToColor) * (value / fade.Max);
}

void LifetimeAlphaSystem::OnCreate() {
    _query = GetWorld().Query().Read<LifetimeAlpha>().Read<ParticleLifetime>().Write<Sprite_Data>().Build();
}

void LifetimeAlphaSystem::OnUpdate() {
    _query.ParallelFor<const LifetimeAlpha, const ParticleLifetime, Sprite_Data>(
        BatchSize, [](const LifetimeAlpha& fade, const ParticleLifetime& lifetime, Sprite_Data& sprite) {
            sprite.color = ColorAt(fade, lifetime.Value);
        });
}

}  // namespace shark
