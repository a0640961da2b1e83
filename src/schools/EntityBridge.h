#pragma once
// How a scene object takes part in the fish world (the sharks as obstacles, wandering targets, spawners):
// while the bridge is active and enabled, the object owns one entity whose LocalToWorld follows the
// object's world transform, and every EntityProxy on the object adds its component to that entity.
// Disabling the bridge (or its object) removes the entity; enabling it again makes a fresh one with the
// proxies' current values.
//
// Transforms are copied by EntityBridgeSyncSystem at the start of the simulation phase, after every
// scene Update, so the fish flee where the shark is this frame, not where it was.

#include <cstdint>
#include <vector>

#include "platform/ecs/Entity.h"
#include "platform/ecs/System.h"
#include "platform/scene/Component.h"

namespace shark {

class World;

class EntityBridge : public Component {
public:
    // Null while the bridge is off.
    Entity GetEntity() const { return HasEntity() ? _entity : Entity::Null(); }
    bool HasEntity() const;

    // Copies the object's world matrix to the entity.
    void SyncTransform() const;

    // Every bridge that holds an entity, in the order they got it.
    static const std::vector<EntityBridge*>& Active() { return _active; }
    static void Reset();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Release();

    Entity _entity;
    std::uint64_t _epoch = 0;
    static inline std::vector<EntityBridge*> _active;
};

// One component a scene object contributes to its bridge's entity; the values are the proxy's fields.
class EntityProxy : public Component {
public:
    virtual void AddTo(World& world, Entity entity) const = 0;
    virtual void RemoveFrom(World& world, Entity entity) const = 0;

protected:
    // A proxy switched on or off while its bridge holds an entity adds or removes its component there.
    void OnEnable() override;
    void OnDisable() override;
};

class EntityBridgeSyncSystem final : public SystemBase {
public:
    void OnUpdate() override;
};

}  // namespace shark
