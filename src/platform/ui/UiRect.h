#pragma once
// An axis-aligned rectangle of the UI: its lower-left corner and size.

#include <glm/vec2.hpp>

namespace shark {

struct UiRect {
    glm::vec2 Min{0.0f};
    glm::vec2 Size{0.0f};

    glm::vec2 Max() const { return Min + Size; }
    glm::vec2 Center() const { return Min + Size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= Min.x && p.y >= Min.y && p.x <= Min.x + Size.x && p.y <= Min.y + Size.y;
    }
};

}  // namespace shark
