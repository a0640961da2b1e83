#pragma once
// Fades out the fish marked for removal and destroys them: every frame a marked fish's life falls by half
// the frame time, its alpha follows min(life, 1), and at life <= 0 its destruction is recorded for the end
// of the simulation phase. Two seconds from mark to gone. The steering's TimeScale (the stop booster)
// does not apply: a slowed school still leaves on time. Until it goes the fish keeps swimming and can be
// eaten like any other.

#include "platform/ecs/EntityQuery.h"
#include "platform/ecs/System.h"
#include "schools/BoidLifetime.h"
#include "schools/EndOfSimulationCommands.h"
#include "schools/Sprite_Data.h"

namespace shark {

class LifeTimeBoidsSystem final : public SystemBase {
public:
    static constexpr int BatchSize = 1024;

    struct UpdateLifetime {
        float time = 0.0f;  // the frame time × 0.5
        mutable EntityCommandBuffer::ParallelWriter commandBuffer;

        void Execute(int index, Entity entity, Sprite_Data& sprite, BoidLifetime& lifetime) const {
            lifetime.life -= time;
            if (lifetime.life <= 0.0f) {
                commandBuffer.DestroyEntity(index, entity);
            } else {
                sprite.color.a = lifetime.life < 1.0f ? lifetime.life : 1.0f;
            }
        }
    };

    void OnCreate() override;
    void OnUpdate() override;

private:
    EntityQuery _boidGroup;
    EndOfSimulationCommands _barrier;
};

}  // namespace shark
