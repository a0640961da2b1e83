#pragma once
// One element of a frame table: frame i's rectangle (width, height, x, y) in atlas fractions. As a buffer
// component it is an entity's own table (eight frames inline); the fish share one table per look instead
// (SpriteFrames, SpriteFrameTables), which hold the same elements.

#include <glm/vec4.hpp>

#include "platform/ecs/ComponentType.h"

namespace shark {

struct UvBuffer {
    static constexpr ComponentKind Kind = ComponentKind::Buffer;
    static constexpr int InlineCapacity = 8;

    glm::vec4 Uv{0.0f};

    UvBuffer() = default;
    UvBuffer(const glm::vec4& uv) : Uv(uv) {}  // NOLINT: implicit on purpose, frames are plain float4s
    operator glm::vec4() const { return Uv; }  // NOLINT
};

}  // namespace shark
