#pragma once
// A system that owns a command buffer and plays it back when it updates. Jobs of earlier systems record
// into it through parallel writers; placed last in its group, it applies their structural changes once
// all of them have finished.

#include "platform/ecs/EntityCommandBuffer.h"
#include "platform/ecs/System.h"

namespace shark {

class EntityCommandBufferSystem : public SystemBase {
public:
    EntityCommandBuffer& CommandBuffer() { return _buffer; }
    EntityCommandBuffer::ParallelWriter CreateParallelWriter() { return _buffer.AsParallelWriter(); }

    void OnUpdate() override;
    // Whatever is still recorded is dropped with the system.
    void OnDestroy() override { _buffer.Clear(); }

private:
    EntityCommandBuffer _buffer;
};

// The buffer played back at the end of the simulation phase: fish destroyed this frame and tags added
// this frame take effect there, after every fish job.
class EndSimulationEntityCommandBufferSystem final : public EntityCommandBufferSystem {
public:
    void OnUpdate() override;
};

}  // namespace shark
