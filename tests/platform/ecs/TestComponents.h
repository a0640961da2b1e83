#pragma once
// Small components the entity-world tests share.

#include <cstddef>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/ecs/ComponentType.h"
#include "platform/ecs/Entity.h"

namespace shark::test {

struct Position {
    glm::vec3 Value{0.0f};
};
struct Velocity {
    glm::vec3 Value{0.0f};
};
struct Health {
    int Value = 0;
};
struct Frozen {};
struct Marked {};

// Partitions like the steering's key: equal numbers share storage.
struct School {
    static constexpr ComponentKind Kind = ComponentKind::Shared;
    int Id = 0;
    std::size_t Hash() const { return static_cast<std::size_t>(Id); }
    friend bool operator==(const School&, const School&) = default;
};

// Equal when the counts are equal, whatever the template: two spawners with one count share a partition.
struct Spawner {
    static constexpr ComponentKind Kind = ComponentKind::Shared;
    Entity Template;
    float Radius = 0.0f;
    int Count = 0;
    std::size_t Hash() const { return static_cast<std::size_t>(Count); }
    friend bool operator==(const Spawner& a, const Spawner& b) { return a.Count == b.Count; }
};

struct Frame {
    static constexpr ComponentKind Kind = ComponentKind::Buffer;
    static constexpr int InlineCapacity = 8;
    glm::vec4 Uv{0.0f};
};

}  // namespace shark::test
