/*
 * Polls the player shark every frame instead of listening for changes; _tweenEnabled turns the
 * repeated threshold test into one start and one stop of the pulse.
 */
#include "screens/UIEnergy.h"

#include <glm/vec3.hpp>

#include "core/PlayerSharkLink.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenTransform.h"
#include "platform/ui/Image.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UIEnergy, "UIEnergy")

void UIEnergy::Describe(ComponentFields<UIEnergy>& f) {
    f.Add("Power", &UIEnergy::Power).Add("RedGlow", &UIEnergy::RedGlow);
}

void UIEnergy::Awake() {
    // Kept because LateUpdate overwrites the glow's colour.
    if (Image* glow = RedGlow.Get()) _redGlowColor = glow->Color;
}

void UIEnergy::LateUpdate() {
    const IPlayerShark* shark = PlayerSharkLink::Get();
    if (!shark || shark->HealthMax() <= 0.0f) return;
    const float r = shark->Health() / shark->HealthMax();
    if (Image* power = Power.Get()) power->FillAmount = r;
    Image* glow = RedGlow.Get();
    if (r < GlowBelow) {
        if (glow) {
            // Opacity is 0 at r = 0.5, 0.5 at 0.25 and 1 at 0.
            glow->Color = glm::vec4(glm::vec3(_redGlowColor), 1.0f - 2.0f * r);
            glow->GetGameObject().SetActive(true);
        }
        // Without this check a new endless tween would start each frame.
        if (!_tweenEnabled) {
            _tweenEnabled = true;
            _pulse =
                TweenTransform::Scale(GetTransform(), PulseScale, PulseSeconds).SetLoops(-1, LoopType::Yoyo);
        }
    } else {
        if (glow) glow->GetGameObject().SetActive(false);
        if (_tweenEnabled) StopPulse();
    }
}

void UIEnergy::OnDestroy() {
    _pulse.Kill();
}

void UIEnergy::StopPulse() {
    _tweenEnabled = false;
    _pulse.Kill();
    // Killing the tween may leave the gauge mid-pulse, so its size is put back.
    GetTransform().SetLocalScale(glm::vec3(1.0f));
}

}  // namespace shark
