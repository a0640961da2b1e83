#pragma once
// Position input of the transform update; see TransformSystem.

#include <glm/vec3.hpp>

namespace shark {

struct Translation {
    glm::vec3 Value{0.0f};
};

}  // namespace shark
