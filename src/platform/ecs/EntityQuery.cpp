/*
 * Turns a query's type lists into the segments its passes walk. BuildSegments first has Refresh
 * test the archetypes added since the last call, then lays the non-empty ones that pass the shared
 * filter end to end. The match list and segments are mutable, so even const calls such as Matches
 * write to them.
 */
#include "platform/ecs/EntityQuery.h"

#include <algorithm>

namespace shark {

void EntityQuery::Refresh() const {
    const auto& archetypes = _world->Archetypes();
    // The cursor only moves forward, so an archetype is tested once; this relies on the world's
    // list only growing and on component sets staying fixed.
    for (; _seenArchetypes < archetypes.size(); ++_seenArchetypes) {
        const Archetype& a = *archetypes[_seenArchetypes];
        const bool all = std::all_of(_all.begin(), _all.end(), [&](std::uint32_t t) { return a.Has(t); });
        const bool none = std::none_of(_none.begin(), _none.end(), [&](std::uint32_t t) { return a.Has(t); });
        if (all && none) _matching.push_back(a.Index());
    }
}

bool EntityQuery::PassesFilter(const Archetype& archetype) const {
    if (_filterType == UINT32_MAX) return true;
    // An archetype without the type has no value to match, even when the filter's value was never seen.
    const std::uint32_t value = archetype.SharedValueOf(_filterType);
    return value != UINT32_MAX && value == _filterValue;
}

int EntityQuery::BuildSegments() const {
    Refresh();
    _segments.clear();
    int total = 0;
    const auto& archetypes = _world->Archetypes();
    for (std::uint32_t index : _matching) {
        Archetype& a = *archetypes[index];
        if (a.Count() == 0 || !PassesFilter(a)) continue;
        // Offsets are running totals: matches of 3, 0 and 5 entities give segments at 0 and 3 and
        // a total of 8.
        _segments.push_back({&a, total, a.Count()});
        total += a.Count();
    }
    return total;
}

bool EntityQuery::Allows(std::uint32_t type, bool write) const {
    for (std::size_t i = 0; i < _all.size(); ++i) {
        if (_all[i] != type) continue;
        return !write || _access[i] == Access::Write;
    }
    return false;
}

int EntityQuery::CalculateEntityCount() const {
    return _world ? BuildSegments() : 0;
}

bool EntityQuery::Matches(Entity entity) const {
    if (!_world) return false;
    const Archetype* a = _world->ArchetypeOf(entity);
    if (!a) return false;
    Refresh();
    return PassesFilter(*a) && std::find(_matching.begin(), _matching.end(), a->Index()) != _matching.end();
}

void EntityQuery::ToEntityArray(std::vector<Entity>& out) const {
    out.clear();
    const int total = CalculateEntityCount();
    out.reserve(static_cast<std::size_t>(total));
    // The count call above also rebuilt _segments, so it has to come first.
    for (const Segment& s : _segments)
        out.insert(out.end(), s.Arch->Entities(), s.Arch->Entities() + s.Count);
}

QueryBuilder::QueryBuilder(World& world) {
    _query._world = &world;
}

QueryBuilder& QueryBuilder::Require(std::uint32_t type, Access access) {
    for (std::size_t i = 0; i < _query._all.size(); ++i) {
        if (_query._all[i] == type) {
            // Access values rise from Presence to Write, so naming a type twice keeps the stronger
            // intent in one entry.
            _query._access[i] = std::max(_query._access[i], access);
            return *this;
        }
    }
    _query._all.push_back(type);
    _query._access.push_back(access);
    return *this;
}

}  // namespace shark
