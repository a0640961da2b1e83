#pragma once
// Matrix: a diagnostic reader of its object's pose, every frame: the matrix of (position, rotation,
// scale), its rotation, the heading of its forward column in degrees (Angle) and yaw, pitch and roll
// in radians.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace shark {

template <typename T>
class ComponentFields;

class Matrix : public Component {
public:
    glm::vec3 scale{1.0f};
    glm::mat4 M{1.0f};
    glm::quat Q{1.0f, 0.0f, 0.0f, 0.0f};
    float Angle = 0.0f;
    float Yaw = 0.0f;
    float Pitch = 0.0f;
    float Roll = 0.0f;

    static void Describe(ComponentFields<Matrix>& f);

    // Reads the pose now (Update does it every frame).
    void Read();

protected:
    void Update() override { Read(); }
};

}  // namespace shark
