/*
 * Each update recolours every particle that has a fade, a lifetime and a sprite, working from the
 * time it has left.
 */
#include "render/LifetimeAlphaSystem.h"

#include "platform/ecs/World.h"
#include "render/ParticleLifetime.h"
#include "render/SpriteDraw.h"
#include "render/Sprite_Data.h"

namespace shark {

glm::vec4 LifetimeAlphaSystem::ColorAt(const LifetimeAlpha& fade, float value) {
    // The negated test also sends a NaN Max here. Otherwise, with Max 2 and a value of 0.5, the
    // result is a quarter of FromColor plus three quarters of ToColor.
    if (!(fade.Max > 0.0f)) return fade.ToColor;
    return fade.ToColor + (fade.FromColor - fade.ToColor) * (value / fade.Max);
}

void LifetimeAlphaSystem::OnCreate() {
    // SpriteDraw stays out of the query so that particles without one still match.
    _query = GetWorld().Query().Read<LifetimeAlpha>().Read<ParticleLifetime>().Write<Sprite_Data>().Build();
}

void LifetimeAlphaSystem::OnUpdate() {
    // By chunk: the renderer's SpriteDraw, where a particle has one, gets the same colour.
    _query.ParallelForChunks(BatchSize, [](const ChunkView& chunk) {
        const auto fades = chunk.Read<LifetimeAlpha>();
        const auto lifetimes = chunk.Read<ParticleLifetime>();
        const auto sprites = chunk.Write<Sprite_Data>();
        const auto draws = chunk.Write<SpriteDraw>();
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            sprites[i].color = ColorAt(fades[i], lifetimes[i].Value);
            if (!draws.empty()) draws[i].SetColor(sprites[i].color);
        }
    });
}

}  // namespace shark
