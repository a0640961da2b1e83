/*
 * Limits how far a direction may swing in one call: RotateTowards does the vector maths, and
 * TurnForwardTowards applies the result to a transform.
 */
#include "sharks/Steering.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Transform.h"

namespace shark {

glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadians) {
    constexpr float Tiny = 1e-6f;
    const float currentLength = glm::length(current);
    const float targetLength = glm::length(target);
    if (targetLength < Tiny) return currentLength < Tiny ? current : current / currentLength;
    const glm::vec3 b = target / targetLength;
    if (currentLength < Tiny) return b;
    const glm::vec3 a = current / currentLength;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    if (angle <= maxRadians) return b;
    if (maxRadians <= 0.0f) return a;
    // A positive turn about a × b moves a towards b; the product vanishes when the two are
    // opposite, which leaves no axis to normalize.
    glm::vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < Tiny) {
        // Straight behind: turn about world up (made perpendicular to a), so a swimmer stays level.
        const glm::vec3 up(0.0f, 1.0f, 0.0f);
        axis = up - glm::dot(up, a) * a;
        // Looking straight up or down, up has no part perpendicular to a, so the X axis stands in.
        if (glm::length(axis) < Tiny) axis = glm::vec3(1.0f, 0.0f, 0.0f);
    }
    return glm::normalize(glm::angleAxis(maxRadians, glm::normalize(axis)) * a);
}

void TurnForwardTowards(Transform& transform, const glm::vec3& toward, float maxRadians) {
    const glm::vec3 forward = RotateTowards(transform.Forward(), toward, maxRadians);
    transform.LookAt(transform.Position() + forward);
}

}  // namespace shark
