#pragma once
// Destroys entities whose Lifetime runs out (dropped projectiles, scene-made effects): every frame the
// value falls by the frame time and an entity at or below 0 goes at the end of the simulation phase, so
// a lifetime of exactly one frame lasts exactly that frame.

#include "platform/ecs/EntityQuery.h"
#include "platform/ecs/System.h"
#include "schools/EndOfSimulationCommands.h"
#include "schools/Lifetime.h"

namespace shark {

class LifetimeSystem final : public SystemBase {
public:
    static constexpr int BatchSize = 1024;

    struct LifeTimeJob {
        float dt = 0.0f;
        mutable EntityCommandBuffer::ParallelWriter commandBuffer;

        void Execute(int index, Entity entity, Lifetime& lifetime) const {
            lifetime.value -= dt;
            if (lifetime.value <= 0.0f) commandBuffer.DestroyEntity(index, entity);
        }
    };

    void OnCreate() override;
    void OnUpdate() override;

private:
    EntityQuery _query;
    EndOfSimulationCommands barrier;
};

}  // namespace shark
