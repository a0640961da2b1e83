#pragma once
// Turning helpers shared by the wandering and following components.

#include <glm/vec3.hpp>

namespace shark {

class Transform;

// `current` turned towards `target` by at most maxRadians (both taken as directions; the result has
// unit length). A zero target leaves the direction as it is; an opposite one turns about world up.
glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadians);

// Turns the transform's forward towards `toward` by at most maxRadians, keeping world up where it can.
void TurnForwardTowards(Transform& transform, const glm::vec3& toward, float maxRadians);

}  // namespace shark
