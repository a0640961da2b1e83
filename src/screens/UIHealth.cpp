/*
 * Turns the player shark's health into a fill that follows at once and a marker that eases after
 * it. LateUpdate reads the health through PlayerSharkLink and keeps the marker's place in
 * _progress, which Reset returns to 0.
 */
#include "screens/UIHealth.h"

#include <algorithm>
#include <string>

#include "core/GameOptions.h"
#include "core/PlayerSharkLink.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UIHealth, "UIHealth")

void UIHealth::Describe(ComponentFields<UIHealth>& f) {
    f.Add("LevelNext", &UIHealth::LevelNext)
        .Add("Progress", &UIHealth::Progress)
        .Add("Power", &UIHealth::Power);
}

void UIHealth::Reset() {
    _progress = 0.0f;
    if (shark::Text* next = LevelNext.Get()) next->SetText(std::to_string(GameOptions::Mission() + 2));
}

void UIHealth::LateUpdate() {
    const IPlayerShark* shark = PlayerSharkLink::Get();
    if (!shark || shark->HealthMax() <= 0.0f) return;
    const float r = shark->Health() / shark->HealthMax();
    if (Image* power = Power.Get()) power->FillAmount = r;
    const float target = std::clamp(1.0f - r, 0.0f, 1.0f);
    // At 75 of 100 health the target is 0.25, so the marker heads for 120 - 240 * 0.25 = 60. The
    // cap at 1 stops a long frame from overshooting.
    _progress += (target - _progress) * std::min(EaseRate * Time::DeltaTime(), 1.0f);
    if (RectTransform* marker = Progress.Get())
        marker->AnchoredPosition.x = MarkerFullX - MarkerSpan * _progress;
}

}  // namespace shark
