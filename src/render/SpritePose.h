#pragma once
// Where the fish renderer draws a fish: its position and its heading about the vertical axis, kept in
// step with the fish's LocalToWorld by what writes that matrix (the fish catalogue when it creates a
// fish, the steering every frame after). Sixteen bytes against the matrix's sixty-four, so the
// renderer's cull, which looks at every fish of the sea, reads a quarter of the memory. Entities
// without one are drawn from their matrix, to the same bits.

#include <glm/vec3.hpp>

#include "platform/FastAtan2.h"
#include "platform/ecs/LocalToWorld.h"

namespace shark {

struct SpritePose {
    glm::vec3 Position{0.0f};
    // The turn that points the sprite's top along the fish: FastAtan2 of the right and forward axes'
    // z components.
    float Heading = 0.0f;

    static SpritePose Of(const LocalToWorld& t) {
        return {glm::vec3(t.Value[3]), FastAtan2(t.Value[0].z, t.Value[2].z)};
    }
};

}  // namespace shark
