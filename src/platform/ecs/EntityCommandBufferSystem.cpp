/*
 * Each update plays the recorded commands back into the system's own world.
 */
#include "platform/ecs/EntityCommandBufferSystem.h"

#include "platform/ecs/World.h"

namespace shark {

void EntityCommandBufferSystem::OnUpdate() {
    _buffer.Playback(GetWorld());
}

}  // namespace shark
