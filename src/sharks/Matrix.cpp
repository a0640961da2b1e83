#include "sharks/Matrix.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace shark {

SHARK_REGISTER_COMPONENT(Matrix, "Matrix")

void Matrix::Describe(ComponentFields<Matrix>& f) {
    f.Add("scale", &Matrix::scale);
}

void Matrix::Read() {
    const Transform& t = GetTransform();
    const glm::quat rotation = t.Rotation();
    M = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(rotation) *
        glm::scale(glm::mat4(1.0f), scale);
    Q = rotation;
    // m(R, C) is row R, column C; glm stores columns first.
    auto m = [this](int row, int column) { return M[column][row]; };
    Angle = glm::degrees(std::atan2(m(0, 2), m(2, 2)));
    if (m(0, 0) == 1.0f || m(0, 0) == -1.0f) {
        Yaw = std::atan2(m(0, 2), m(2, 3));
        Pitch = 0.0f;
        Roll = 0.0f;
    } else {
        Yaw = std::atan2(-m(2, 0), m(0, 0));
        // Rounding can push the entry a hair past 1, where asin has no answer.
        Pitch = std::asin(std::clamp(m(1, 0), -1.0f, 1.0f));
        Roll = std::atan2(-m(1, 2), m(1, 1));
    }
}

}  // namespace shark
