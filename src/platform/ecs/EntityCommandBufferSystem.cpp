#include "platform/ecs/EntityCommandBufferSystem.h"

#include "platform/ecs/World.h"

namespace shark {

void EntityCommandBufferSystem::OnUpdate() {
    _buffer.Playback(GetWorld());
}

void EndSimulationEntityCommandBufferSystem::OnUpdate() {
    EntityCommandBufferSystem::OnUpdate();
    // The frame's last structural changes are done and no pass holds rows: the one safe point a frame
    // has for letting shrunken fish groups give their storage back.
    GetWorld().ReleaseSpareStorage();
}

}  // namespace shark
