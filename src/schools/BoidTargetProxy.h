#pragma once
// Makes its object's entity a target that nearby fish swim towards.

#include "schools/EntityBridge.h"

namespace shark {

template <typename T>
class ComponentFields;

class BoidTargetProxy : public EntityProxy {
public:
    void AddTo(World& world, Entity entity) const override;
    void RemoveFrom(World& world, Entity entity) const override;
};

}  // namespace shark
