/*
 * Carries the scene's value into the entity as a Lifetime, which LifetimeSystem then counts down;
 * taking the component away again stops that countdown without destroying the entity.
 */
#include "schools/LifetimeProxy.h"

#include "platform/ecs/World.h"
#include "platform/scene/ComponentRegistry.h"
#include "schools/Lifetime.h"

namespace shark {

void LifetimeProxy::AddTo(World& world, Entity entity) const {
    world.AddComponent(entity, Lifetime{value});
}

void LifetimeProxy::RemoveFrom(World& world, Entity entity) const {
    world.RemoveComponent<Lifetime>(entity);
}

void LifetimeProxy::Describe(ComponentFields<LifetimeProxy>& f) {
    f.Add("value", &LifetimeProxy::value);
}

SHARK_REGISTER_COMPONENT(LifetimeProxy, "LifetimeProxy")

}  // namespace shark
