/*
 * Resolves the template object to its entity and stores that with the radius and count as a shared
 * component.
 */
#include "schools/SpawnRandomInSphereProxy.h"

#include "platform/ecs/World.h"
#include "platform/scene/ComponentRegistry.h"
#include "schools/SpawnRandomInSphere.h"

namespace shark {

void SpawnRandomInSphereProxy::AddTo(World& world, Entity entity) const {
    Entity source;
    if (const GameObject* object = spawnTemplate.Get()) {
        // The bridge is asked only during AddTo, so an entity it obtains later does not reach this
        // spawner's value.
        if (const EntityBridge* bridge = object->GetComponent<EntityBridge>()) source = bridge->GetEntity();
    }
    // Set even when no template was found; source is then still a default Entity.
    world.SetSharedComponent(entity, SpawnRandomInSphere{source, radius, count});
}

void SpawnRandomInSphereProxy::RemoveFrom(World& world, Entity entity) const {
    world.RemoveComponent<SpawnRandomInSphere>(entity);
}

void SpawnRandomInSphereProxy::Describe(ComponentFields<SpawnRandomInSphereProxy>& f) {
    f.Add("spawnTemplate", &SpawnRandomInSphereProxy::spawnTemplate)
        .Add("radius", &SpawnRandomInSphereProxy::radius)
        .Add("count", &SpawnRandomInSphereProxy::count);
}

SHARK_REGISTER_COMPONENT(SpawnRandomInSphereProxy, "SpawnRandomInSphereProxy")

}  // namespace shark
