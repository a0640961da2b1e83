#pragma once
// Entity ids. An id is a slot index plus the generation the slot had when the entity was made: destroying
// an entity bumps its slot's generation, so an old id held by anyone reads as gone even after the slot has
// been reused by a new entity.

#include <cstdint>
#include <functional>

namespace shark {

struct Entity {
    std::uint32_t Index = 0;
    // Live generations start at 1, so a default-constructed id never names an entity.
    std::uint32_t Generation = 0;

    static constexpr Entity Null() { return {}; }
    constexpr bool IsNull() const { return Generation == 0; }

    friend constexpr bool operator==(Entity a, Entity b) = default;
    friend constexpr bool operator<(Entity a, Entity b) {
        return a.Index != b.Index ? a.Index < b.Index : a.Generation < b.Generation;
    }
};

}  // namespace shark

template <>
struct std::hash<shark::Entity> {
    std::size_t operator()(shark::Entity e) const noexcept {
        return (static_cast<std::uint64_t>(e.Generation) << 32) | e.Index;
    }
};
