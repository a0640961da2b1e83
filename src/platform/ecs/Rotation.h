#pragma once
// Orientation input of the transform update; see TransformSystem.

#include <glm/gtc/quaternion.hpp>

namespace shark {

struct Rotation {
    glm::quat Value{1.0f, 0.0f, 0.0f, 0.0f};  // identity (w first)
};

}  // namespace shark
