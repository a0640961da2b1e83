#pragma once
// Gives its object's entity a Lifetime of `value` seconds.

#include "schools/EntityBridge.h"

namespace shark {

template <typename T>
class ComponentFields;

class LifetimeProxy : public EntityProxy {
public:
    float value = 0.0f;

    void AddTo(World& world, Entity entity) const override;
    void RemoveFrom(World& world, Entity entity) const override;
    static void Describe(ComponentFields<LifetimeProxy>& f);
};

}  // namespace shark
