/*
 * Finds the fish of the requested groups that are not yet fading and gives them a BoidLifetime.
 * Both public calls supply a group test to Mark, which collects matches and then changes them.
 */
#include "schools/RemoveGroupSystem.h"

#include <algorithm>

#include "platform/ecs/World.h"
#include "schools/BoidGroup.h"
#include "schools/BoidLifetime.h"

namespace shark {

void RemoveGroupSystem::OnCreate() {
    _unmarked = GetWorld().Query().Read<BoidGroup>().Without<BoidLifetime>().Build();
}

template <typename Pick>
void RemoveGroupSystem::Mark(Pick&& pick) {
    World& world = GetWorld();
    // A refused change drops the request: nothing is stored for a later attempt, so the caller has
    // to ask again.
    if (!world.CheckStructuralChange()) return;
    // Components cannot be added while the query walks the storage, so the fish are collected first.
    _scratch.clear();
    _unmarked.ForEach<const BoidGroup>([&](int, Entity e, const BoidGroup& g) {
        if (pick(g.group)) _scratch.push_back(e);
    });
    for (Entity e : _scratch) world.AddComponent(e, BoidLifetime{1.0f});
    _scratch.clear();
}

void RemoveGroupSystem::RemoveGroup(int group) {
    Mark([group](int g) { return g == group; });
}

void RemoveGroupSystem::RemoveGroups(std::span<const int> groups) {
    if (groups.empty()) return;
    _sortedGroups.assign(groups.begin(), groups.end());
    // binary_search needs sorted input; duplicate group numbers do no harm.
    std::sort(_sortedGroups.begin(), _sortedGroups.end());
    Mark([this](int g) { return std::binary_search(_sortedGroups.begin(), _sortedGroups.end(), g); });
}

}  // namespace shark
