#include "platform/ecs/EntityCommandBufferSystem.h"

#include "platform/ecs/World.h"

namespace shark {

void EntityCommandBufferSystem::OnUpdate() {
    _buffer.Playback(GetWorld());
    // Played back, so empty, and no job records into it now.
    if (_buffer.ReleaseSpare(World::SparePatience)) World::ReturnFreedMemory();
}

void EndSimulationEntityCommandBufferSystem::OnUpdate() {
    EntityCommandBufferSystem::OnUpdate();
    // The frame's last structural changes are done and no pass holds rows: the one safe point a frame
    // has for letting shrunken fish groups give their storage back.
    GetWorld().ReleaseSpareStorage();
}

}  // namespace shark
