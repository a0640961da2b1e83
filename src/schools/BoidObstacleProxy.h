#pragma once
// Makes its object's entity an obstacle: fish flee it and it eats those that come too close.

#include "schools/EntityBridge.h"

namespace shark {

template <typename T>
class ComponentFields;

class BoidObstacleProxy : public EntityProxy {
public:
    void AddTo(World& world, Entity entity) const override;
    void RemoveFrom(World& world, Entity entity) const override;
};

}  // namespace shark
