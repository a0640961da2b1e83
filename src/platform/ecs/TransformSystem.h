#pragma once
// The world's own transform update: rebuilds LocalToWorld from Translation and, where present, Rotation
// and NonUniformScale, in parallel.
//
// Write groups. Some entities have another owner of their matrix (the steering writes every fish's
// transform directly). Registering a component type as a write-group member makes this update skip every
// entity that carries it, so the two writers never fight over one matrix.

#include <cstdint>
#include <vector>

#include "platform/ecs/EntityQuery.h"
#include "platform/ecs/System.h"
#include "platform/ecs/World.h"

namespace shark {

class TransformSystem : public SystemBase {
public:
    static constexpr int BatchSize = 1024;

    template <EntityComponent T>
    void AddWriteGroupMember() {
        _writeGroup.push_back(GetWorld().TypeId<T>());
        _query = EntityQuery();
    }

    void OnUpdate() override;

private:
    std::vector<std::uint32_t> _writeGroup;
    EntityQuery _query;
};

}  // namespace shark
