/*
 * Copies boid positions into the emitter's particles through one reused buffer: read the live
 * particles, overwrite positions, write them back.
 */
#include "schools/ProjectileSystem.h"

#include <algorithm>
#include <span>

#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/World.h"
#include "schools/Boid.h"
#include "schools/ParticleUpdater.h"

namespace shark {

void ProjectileSystem::OnCreate() {
    _boids = GetWorld().Query().Read<Boid>().Read<LocalToWorld>().Build();
    _particles.resize(ParticleBufferSize);
}

void ProjectileSystem::OnUpdate() {
    IParticleEmitter* emitter = ParticleUpdater::Emitter();
    if (!emitter) return;
    // Bounds the count by the buffer, since it limits both the writes below and the span handed
    // back.
    const int count = std::min(emitter->GetParticles(_particles), static_cast<int>(_particles.size()));
    if (count <= 0) return;
    EmitterParticle* particles = _particles.data();
    _boids.ForEach<const LocalToWorld>([&](int i, const LocalToWorld& t) {
        if (i < count) particles[i].Position = t.Position();
    });
    // Only Position was changed, so the particles' other fields return as they were read.
    emitter->SetParticles(
        std::span<const EmitterParticle>(_particles.data(), static_cast<std::size_t>(count)));
}

}  // namespace shark
