#pragma once
// A one-shot spawner: count copies of spawnTemplate within radius of the spawner. Values compare by count
// alone (and hash to it), so spawners that differ only in template or radius share one partition.

#include <cstddef>

#include "platform/ecs/ComponentType.h"
#include "platform/ecs/Entity.h"

namespace shark {

struct SpawnRandomInSphere {
    static constexpr ComponentKind Kind = ComponentKind::Shared;

    Entity spawnTemplate;
    float radius = 0.0f;
    int count = 0;

    friend bool operator==(const SpawnRandomInSphere& a, const SpawnRandomInSphere& b) {
        return a.count == b.count;
    }
    std::size_t Hash() const { return static_cast<std::size_t>(count); }
};

}  // namespace shark
