#pragma once
// Destroys particle entities whose ParticleLifetime runs out. Unlike LifetimeSystem the test is strict
// (< 0): a particle lives through the frame in which its value reaches exactly 0, so its LifetimeAlpha
// fade gets to show the end colour once.

#include "platform/ecs/EntityQuery.h"
#include "platform/ecs/System.h"
#include "schools/EndOfSimulationCommands.h"
#include "schools/ParticleLifetime.h"

namespace shark {

class ParticleLifetimeSystem final : public SystemBase {
public:
    static constexpr int BatchSize = 1024;

    struct LifetimeJob {
        float DeltaTime = 0.0f;
        mutable EntityCommandBuffer::ParallelWriter CommandBuffer;

        void Execute(int index, Entity entity, ParticleLifetime& lifetime) const {
            lifetime.Value -= DeltaTime;
            if (lifetime.Value < 0.0f) CommandBuffer.DestroyEntity(index, entity);
        }
    };

    void OnCreate() override;
    void OnUpdate() override;

private:
    EntityQuery _query;
    EndOfSimulationCommands _buffer;
};

}  // namespace shark
