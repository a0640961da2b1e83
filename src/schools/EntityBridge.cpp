/*
 * Gives an enabled scene object one entity in the fish world and takes it away when the object is
 * disabled or destroyed. The bridge creates the entity and gathers the proxies that are already
 * active; a proxy switched later adds or removes its own component. Both go through HasEntity, so
 * an id left from an earlier world counts as no entity.
 */
#include "schools/EntityBridge.h"

#include <algorithm>

#include "platform/Statics.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/World.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "schools/FishWorld.h"

namespace shark {

namespace {
const Statics::Registrar registrar("EntityBridge", &EntityBridge::Reset);
}

bool EntityBridge::HasEntity() const {
    // Exists is asked before Get, because Get would build a world just to answer the question.
    return !_entity.IsNull() && FishWorld::Exists() && _epoch == FishWorld::Epoch() &&
           FishWorld::Get().Exists(_entity);
}

void EntityBridge::SyncTransform() const {
    if (!HasEntity()) return;
    FishWorld::Get().SetComponent(_entity, LocalToWorld{GetTransform().LocalToWorldMatrix()});
}

void EntityBridge::OnEnable() {
    if (HasEntity()) return;
    World& world = FishWorld::Get();
    // Nothing retries after this return: the bridge stays without an entity until its next
    // OnEnable.
    if (!world.CanChangeStructure()) return;
    _entity = world.CreateEntity();
    _epoch = FishWorld::Epoch();
    world.AddComponent(_entity, LocalToWorld{GetTransform().LocalToWorldMatrix()});
    for (const EntityProxy* proxy : GetGameObject().GetComponents<EntityProxy>()) {
        if (proxy->IsActiveAndEnabled()) proxy->AddTo(world, _entity);
    }
    _active.push_back(this);
}

void EntityBridge::OnDisable() {
    Release();
}

void EntityBridge::OnDestroy() {
    Release();
}

void EntityBridge::Release() {
    // Can run twice, on disable and again on destroy; the second pass finds nothing to erase and a
    // null entity.
    std::erase(_active, this);
    if (HasEntity()) FishWorld::Get().DestroyEntity(_entity);
    _entity = Entity::Null();
}

void EntityBridge::Reset() {
    _active.clear();
}

void EntityProxy::OnEnable() {
    if (const EntityBridge* bridge = GetGameObject().GetComponent<EntityBridge>()) {
        if (bridge->HasEntity() && FishWorld::Get().CanChangeStructure())
            AddTo(FishWorld::Get(), bridge->GetEntity());
    }
}

void EntityProxy::OnDisable() {
    if (const EntityBridge* bridge = GetGameObject().GetComponent<EntityBridge>()) {
        if (bridge->HasEntity() && FishWorld::Get().CanChangeStructure()) {
            RemoveFrom(FishWorld::Get(), bridge->GetEntity());
        }
    }
}

void EntityBridgeSyncSystem::OnUpdate() {
    for (const EntityBridge* bridge : EntityBridge::Active()) bridge->SyncTransform();
}

SHARK_REGISTER_COMPONENT(EntityBridge, "EntityBridge")

}  // namespace shark
