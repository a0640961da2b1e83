#pragma once
// Where a fish system's jobs record destructions: the end-of-simulation buffer of the system's root
// group, so fish vanish together after every fish job of the frame. A system running in a group without
// one (a tool, a test) records into its own buffer and plays it back when its update ends.

#include "platform/ecs/EntityCommandBuffer.h"
#include "platform/ecs/EntityCommandBufferSystem.h"
#include "platform/ecs/SystemGroup.h"

namespace shark {

class EndOfSimulationCommands {
public:
    // Looks the buffer up for this update; the root's systems may have changed since the last one.
    EntityCommandBuffer::ParallelWriter Begin(SystemBase& system) {
        SystemGroup* group = system.Group();
        _barrier = group ? group->Root().GetSystem<EndSimulationEntityCommandBufferSystem>() : nullptr;
        return _barrier ? _barrier->CreateParallelWriter() : _own.AsParallelWriter();
    }
    // After the jobs: applies the own buffer now when there is no end-of-simulation buffer to do it.
    void End(World& world) {
        if (!_barrier) _own.Playback(world);
    }

private:
    EndSimulationEntityCommandBufferSystem* _barrier = nullptr;
    EntityCommandBuffer _own;
};

}  // namespace shark
