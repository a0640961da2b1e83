/*
 * Tags the given entity as a BoidTarget and untags it again, keeping no state of its own between
 * the two calls.
 */
#include "schools/BoidTargetProxy.h"

#include "platform/ecs/World.h"
#include "platform/scene/ComponentRegistry.h"
#include "schools/BoidTarget.h"

namespace shark {

void BoidTargetProxy::AddTo(World& world, Entity entity) const {
    world.AddComponent<BoidTarget>(entity);
}

void BoidTargetProxy::RemoveFrom(World& world, Entity entity) const {
    world.RemoveComponent<BoidTarget>(entity);
}

SHARK_REGISTER_COMPONENT(BoidTargetProxy, "BoidTargetProxy")

}  // namespace shark
