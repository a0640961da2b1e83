#pragma once
// A fish an obstacle destroyed this frame, as the steering hands it to the main thread: its spawn group,
// fish type and position at the moment of the kill.

#include <glm/vec3.hpp>

namespace shark {

struct BoidKilled {
    int group = 0;
    int type = 0;
    glm::vec3 pos{0.0f};
};

}  // namespace shark
