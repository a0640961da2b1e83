#pragma once
// UIEnergy: the energy gauge of a level. Each frame after all updates it fills `Power` with the player
// shark's health over its maximum; below half the red glow shows, more opaque the lower the energy
// (transparency 1 − 2r, its scene colour otherwise kept), and the gauge pulses (scale 1 → 1.2 over 2 s
// and back, endlessly) until the energy is back to half or more. Without a player shark nothing moves.

#include <glm/vec4.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace shark {

class Image;

class UIEnergy : public Component {
public:
    static constexpr float GlowBelow = 0.5f;
    static constexpr float PulseScale = 1.2f;
    static constexpr float PulseSeconds = 2.0f;

    Ref<Image> Power;
    Ref<Image> RedGlow;

    static void Describe(ComponentFields<UIEnergy>& f);

    bool Pulsing() const { return _tweenEnabled; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StopPulse();

    glm::vec4 _redGlowColor{1.0f};
    bool _tweenEnabled = false;
    Tween _pulse;
};

}  // namespace shark
