#pragma once
// Gives its object's entity a SpawnProjectile launch direction and speed.

#include <glm/vec3.hpp>

#include "schools/EntityBridge.h"

namespace shark {

template <typename T>
class ComponentFields;

class ProjectileProxy : public EntityProxy {
public:
    glm::vec3 initialDirection{0.0f};
    float speed = 0.0f;

    void AddTo(World& world, Entity entity) const override;
    void RemoveFrom(World& world, Entity entity) const override;
    static void Describe(ComponentFields<ProjectileProxy>& f);
};

}  // namespace shark
