#pragma once
// Launch direction and speed of a projectile entity.

#include <glm/vec3.hpp>

namespace shark {

struct SpawnProjectile {
    glm::vec3 initialDirection{0.0f};
    float speed = 0.0f;
};

}  // namespace shark
