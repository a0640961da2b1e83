#pragma once
// A3DBillboard: a sprite that keeps facing the main camera every frame: freely (its forward along the
// camera's), or turning only about its own up (Y) or right (X) axis. When the camera looks along the
// pivot axis there is no turn that faces it, and the billboard keeps its rotation.

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"

namespace shark {

template <typename T>
class ComponentFields;

enum class PivotAxis { Free = 0, X = 1, Y = 2 };

class A3DBillboard : public Component {
public:
    shark::PivotAxis PivotAxis = shark::PivotAxis::Free;

    static void Describe(ComponentFields<A3DBillboard>& f);

    // The local rotation the object had at creation.
    glm::quat DefaultRotation() const { return _defaultRotation; }

    // Turns the object for a camera looking along cameraForward with cameraUp on top.
    void Face(const glm::vec3& cameraForward, const glm::vec3& cameraUp);

protected:
    void Awake() override;
    void Update() override;

private:
    glm::quat _defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace shark
