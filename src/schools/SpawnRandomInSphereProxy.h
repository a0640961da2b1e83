#pragma once
// Makes its object's entity a one-shot spawner of `count` copies within `radius`. The copied template is
// the entity of the bridge on the spawnTemplate object (none when that object has no active bridge).

#include "platform/scene/Ref.h"
#include "schools/EntityBridge.h"

namespace shark {

template <typename T>
class ComponentFields;

class SpawnRandomInSphereProxy : public EntityProxy {
public:
    Ref<GameObject> spawnTemplate;
    float radius = 0.0f;
    int count = 0;

    void AddTo(World& world, Entity entity) const override;
    void RemoveFrom(World& world, Entity entity) const override;
    static void Describe(ComponentFields<SpawnRandomInSphereProxy>& f);
};

}  // namespace shark
