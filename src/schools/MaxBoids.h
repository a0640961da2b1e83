#pragma once
// A crowded cell next to an obstacle: the cell's fish count, the reporting fish's position and the
// obstacle's position. Hunters use it to pick where to strike.

#include <glm/vec3.hpp>

namespace shark {

struct MaxBoids {
    int num = 0;
    glm::vec3 pos{0.0f};
    glm::vec3 opos{0.0f};
};

}  // namespace shark
