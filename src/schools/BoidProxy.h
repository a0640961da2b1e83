#pragma once
// Puts its object's entity into a steering partition (the Boid value).

#include "schools/EntityBridge.h"

namespace shark {

template <typename T>
class ComponentFields;

class BoidProxy : public EntityProxy {
public:
    int test = 0;

    void AddTo(World& world, Entity entity) const override;
    void RemoveFrom(World& world, Entity entity) const override;
    static void Describe(ComponentFields<BoidProxy>& f);
};

}  // namespace shark
