/*
 * Sways an object about its Y axis and pulses its scale, both on sine waves. Start records the
 * resting pose, and each Update advances the clock and rebuilds the pose from it.
 */
#include "screens/FloatBob.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/Time.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace shark {

SHARK_REGISTER_COMPONENT(FloatBob, "FloatBob")

void FloatBob::Describe(ComponentFields<FloatBob>& f) {
    f.Add("SwayDegrees", &FloatBob::SwayDegrees)
        .Add("SwaySeconds", &FloatBob::SwaySeconds)
        .Add("Pulse", &FloatBob::Pulse)
        .Add("PulseSeconds", &FloatBob::PulseSeconds)
        .Add("Phase", &FloatBob::Phase);
}

void FloatBob::Start() {
    // Working from the stored pose keeps errors from piling up, but rotation or scale set by
    // others after Start is overwritten.
    _baseRotation = GetTransform().LocalRotation();
    _baseScale = GetTransform().LocalScale();
    Apply();
}

void FloatBob::Update() {
    _time += Time::DeltaTime();
    Apply();
}

void FloatBob::Apply() {
    // A period of zero or less stands the wave still rather than dividing by it.
    auto wave = [this](float period) {
        if (period <= 0.0f) return 0.0f;
        // Phase counts whole turns and shifts both waves: 0.25 starts them at their crest.
        return std::sin(glm::two_pi<float>() * (_time / period + Phase));
    };
    const float sway = glm::radians(SwayDegrees) * wave(SwaySeconds);
    Transform& t = GetTransform();
    t.SetLocalRotation(_baseRotation * glm::angleAxis(sway, glm::vec3(0.0f, 1.0f, 0.0f)));
    // A Pulse of 0.1 swings the scale between 0.9 and 1.1 times its base.
    t.SetLocalScale(_baseScale * (1.0f + Pulse * wave(PulseSeconds)));
}

}  // namespace shark
