#pragma once
// FollowTarget: a companion that swims after a shark (the baby seal of the "seal" skin). It aims at a
// point fixed in the shark's own frame and speeds up the farther behind it falls:
// k = ln(|v|² + 1) / BoostFactor + 1, v being the way to that point.

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace shark {

template <typename T>
class ComponentFields;
class Shark;

class FollowTarget : public Component {
public:
    Ref<shark::Shark> Target;
    glm::vec3 TargetOffset{0.0f};
    float MoveSpeed = 1.0f;
    float BoostFactor = 20.0f;
    float RotateSpeed = 1.0f;
    bool AutoScale = false;
    float ScaleFactor = 1.0f;

    static void Describe(ComponentFields<FollowTarget>& f);

    // The speed factor for a way v to the goal (1 when BoostFactor is not positive).
    static float Boost(const glm::vec3& v, float boostFactor);
    // The factor of the last frame.
    float LastBoost() const { return _lastBoost; }

protected:
    void Update() override;

private:
    float _lastBoost = 1.0f;
};

}  // namespace shark
