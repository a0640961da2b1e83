/*
 * Moves the HUD bar each frame from the player shark's health fraction. The fill takes the
 * fraction directly, while the marker follows its complement through _progress. Reset restarts
 * that value and writes the day numbers: mission index 8 shows 9 and 10.
 */
#include "missions/UILevel.h"

#include <algorithm>
#include <string>

#include "core/GameOptions.h"
#include "core/PlayerSharkLink.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UILevel, "UILevel")

void UILevel::Describe(ComponentFields<UILevel>& f) {
    f.Add("Level", &UILevel::Level)
        .Add("LevelNext", &UILevel::LevelNext)
        .Add("Progress", &UILevel::Progress)
        .Add("Power", &UILevel::Power);
}

void UILevel::Reset() {
    _progress = 0.0f;
    const int m = GameOptions::Mission();
    if (Text* level = Level.Get()) level->SetText(std::to_string(m + 1));
    if (Text* next = LevelNext.Get()) next->SetText(std::to_string(m + 2));
}

void UILevel::LateUpdate() {
    const IPlayerShark* shark = PlayerSharkLink::Get();
    // Written as a negated comparison so that zero, negative and NaN maxima all stop before the
    // division.
    if (!shark || !(shark->HealthMax() > 0.0f)) return;
    const float h = shark->Health() / shark->HealthMax();
    if (Image* power = Power.Get()) power->FillAmount = h;
    const float target = std::clamp(1.0f - h, 0.0f, 1.0f);
    // At 0.1 s a frame closes 0.3 of the gap; the clamp keeps frames longer than a third of a
    // second from overshooting.
    const float t = std::clamp(EaseRate * Time::DeltaTime(), 0.0f, 1.0f);
    _progress += (target - _progress) * t;
    if (Image* marker = Progress.Get()) {
        if (RectTransform* rect = marker->Rect()) {
            // Progress 0.25 gives x = 60 - 120 = -60 and a height of 95 * 0.7 = 66.5.
            rect->AnchoredPosition.x = _progress * 2.0f * HalfTrack - HalfTrack;
            rect->SizeDelta = glm::vec2(MarkerWidth, (100.0f - 20.0f * _progress) * 0.7f);
        }
    }
}

}  // namespace shark
