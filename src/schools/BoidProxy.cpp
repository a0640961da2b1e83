/*
 * Sets or removes a bridged entity's shared Boid value. AddTo copies test at that moment, so a
 * later change to test does not reach the entity by itself.
 */
#include "schools/BoidProxy.h"

#include "platform/ecs/World.h"
#include "platform/scene/ComponentRegistry.h"
#include "schools/Boid.h"

namespace shark {

void BoidProxy::AddTo(World& world, Entity entity) const {
    world.SetSharedComponent(entity, Boid{test});
}

void BoidProxy::RemoveFrom(World& world, Entity entity) const {
    world.RemoveComponent<Boid>(entity);
}

void BoidProxy::Describe(ComponentFields<BoidProxy>& f) {
    f.Add("test", &BoidProxy::test);
}

SHARK_REGISTER_COMPONENT(BoidProxy, "BoidProxy")

}  // namespace shark
