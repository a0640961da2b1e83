#pragma once
// Colour fade over a ParticleLifetime: the sprite colour is ToColor + (FromColor - ToColor) × Value / Max,
// FromColor while the lifetime is full and ToColor when it runs out.

#include <glm/vec4.hpp>

namespace shark {

struct LifetimeAlpha {
    float Max = 0.0f;
    glm::vec4 FromColor{0.0f};
    glm::vec4 ToColor{0.0f};
};

}  // namespace shark
