#pragma once
// The particle bridge: every frame, while an emitter is published (ParticleUpdater), particle i is moved
// to the position of the i-th entity with a Boid, in the world's order (fish of every partition and the
// bridge's own entities alike). With more entities than particles the extra entities are ignored; with
// fewer, the remaining particles keep their positions. Main thread, before the transform update.

#include <vector>

#include "platform/ecs/EntityQuery.h"
#include "platform/ecs/System.h"
#include "schools/ParticleEmitter.h"

namespace shark {

class ProjectileSystem final : public SystemBase {
public:
    static constexpr int ParticleBufferSize = 100000;

    void OnCreate() override;
    void OnUpdate() override;

private:
    EntityQuery _boids;
    std::vector<EmitterParticle> _particles;
};

}  // namespace shark
