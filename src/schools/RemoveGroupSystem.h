#pragma once
// Starts the two-second fade-out of whole spawn groups (a spawn point emptied, a map chunk gone). Marking
// is all it does: a marked fish gets BoidLifetime at 1 and LifeTimeBoidsSystem fades and destroys it.
// Fish that already fade are left alone, so asking again for a group never restarts a fade.
//
// Main thread only: marking adds a component, a structural change, so it happens between fish jobs (a
// kill handler raised after the steering's jobs may call it). The per-frame update does nothing.

#include <span>
#include <vector>

#include "platform/ecs/Entity.h"
#include "platform/ecs/EntityQuery.h"
#include "platform/ecs/System.h"

namespace shark {

class RemoveGroupSystem final : public SystemBase {
public:
    void OnCreate() override;
    void OnUpdate() override {}

    void RemoveGroup(int group);
    // Nothing happens for an empty list.
    void RemoveGroups(std::span<const int> groups);

private:
    template <typename Pick>
    void Mark(Pick&& pick);

    EntityQuery _unmarked;
    std::vector<Entity> _scratch;
    std::vector<int> _sortedGroups;
};

}  // namespace shark
