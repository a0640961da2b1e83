/*
 * Adds and removes the BoidObstacle tag on a bridged entity; BoidSystem's obstacle query finds the
 * tagged entities that also have a LocalToWorld.
 */
#include "schools/BoidObstacleProxy.h"

#include "platform/ecs/World.h"
#include "platform/scene/ComponentRegistry.h"
#include "schools/BoidObstacle.h"

namespace shark {

void BoidObstacleProxy::AddTo(World& world, Entity entity) const {
    world.AddComponent<BoidObstacle>(entity);
}

void BoidObstacleProxy::RemoveFrom(World& world, Entity entity) const {
    world.RemoveComponent<BoidObstacle>(entity);
}

SHARK_REGISTER_COMPONENT(BoidObstacleProxy, "BoidObstacleProxy")

}  // namespace shark
