/*
 * Copies the authored direction and speed into a SpawnProjectile when added to an entity, and
 * takes that component off again on removal. Field edits made after AddTo do not reach the
 * component it built.
 */
#include "schools/ProjectileProxy.h"

#include "platform/ecs/World.h"
#include "platform/scene/ComponentRegistry.h"
#include "schools/SpawnProjectile.h"

namespace shark {

void ProjectileProxy::AddTo(World& world, Entity entity) const {
    world.AddComponent(entity, SpawnProjectile{initialDirection, speed});
}

void ProjectileProxy::RemoveFrom(World& world, Entity entity) const {
    world.RemoveComponent<SpawnProjectile>(entity);
}

void ProjectileProxy::Describe(ComponentFields<ProjectileProxy>& f) {
    f.Add("initialDirection", &ProjectileProxy::initialDirection).Add("speed", &ProjectileProxy::speed);
}

SHARK_REGISTER_COMPONENT(ProjectileProxy, "ProjectileProxy")

}  // namespace shark
