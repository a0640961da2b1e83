#pragma once
// Per-axis scale input of the transform update; see TransformSystem.

#include <glm/vec3.hpp>

namespace shark {

struct NonUniformScale {
    glm::vec3 Value{1.0f};
};

}  // namespace shark
