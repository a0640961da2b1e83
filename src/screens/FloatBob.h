#pragma once
// FloatBob: the slow life of something floating on the water, such as a buoy: it sways about the
// vertical axis by up to `SwayDegrees` once every `SwaySeconds`, and its size breathes by ±`Pulse`
// (a fraction of its scene scale) once every `PulseSeconds`. Both waves start at `Phase` (a fraction
// of their period), so two objects side by side need not move in step. Sway and pulse are applied on
// top of the rotation and scale the object had when it started.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace shark {

template <typename T>
class ComponentFields;

class FloatBob : public Component {
public:
    float SwayDegrees = 6.0f;
    float SwaySeconds = 7.0f;
    float Pulse = 0.04f;
    float PulseSeconds = 4.0f;
    float Phase = 0.0f;

    static void Describe(ComponentFields<FloatBob>& f);

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();

    glm::quat _baseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _baseScale{1.0f};
    float _time = 0.0f;
};

}  // namespace shark
