#pragma once
// A fish an obstacle destroyed this frame, as the steering hands it to the main thread: its spawn group,
// fish type, position at the moment of the kill and who ate it. The move job knows the eater only as
// its index among the frame's obstacles (the cell's nearest one, whose kill radius the fish was in);
// the drain on the main thread turns that into the obstacle's entity.

#include <glm/vec3.hpp>

#include "platform/ecs/Entity.h"

namespace shark {

struct BoidKilled {
    int group = 0;
    int type = 0;
    glm::vec3 pos{0.0f};
    int obstacle = -1;  // index among the frame's obstacles, in query order
    Entity eater;       // that obstacle's entity, filled in by the drain
};

}  // namespace shark
