#pragma once
// Removes every fish at once, fading ones and half-made batches included (the map is regenerated). Run
// only on request (RunOnRequest<RemoveAllBoidsSystem>); the destructions go to the end-of-simulation
// buffer, so the fish are still there, and still drawn, until it plays back at the end of the next
// simulation phase.

#include "platform/ecs/EntityQuery.h"
#include "platform/ecs/System.h"
#include "schools/EndOfSimulationCommands.h"

namespace shark {

class RemoveAllBoidsSystem final : public SystemBase {
public:
    static constexpr int BatchSize = 1024;

    // RemoveJob: one destruction per entity with a BoidGroup.
    struct RemoveJob {
        // Writers record into the calling thread's stream and never change themselves.
        mutable EntityCommandBuffer::ParallelWriter commandBuffer;
        void Execute(int index, Entity entity) const { commandBuffer.DestroyEntity(index, entity); }
    };

    void OnCreate() override;
    void OnUpdate() override;

private:
    EntityQuery _fish;
    EndOfSimulationCommands barrier;
};

}  // namespace shark
