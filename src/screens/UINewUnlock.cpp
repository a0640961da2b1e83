/*
 * Shows a stored percentage and animates it one step further. Drawing passes through ShowPercent,
 * which keeps the number in _perc as the start of the next count. MoveUI runs the tween, and the
 * profile changes only in OnComplete, reached when the tween ends or when FinishStep cuts it
 * short.
 */
#include "screens/UINewUnlock.h"

#include <glm/gtc/quaternion.hpp>

#include "core/GameOptions.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UINewUnlock, "UINewUnlock")

void UINewUnlock::Describe(ComponentFields<UINewUnlock>& f) {
    f.Add("Rect", &UINewUnlock::Rect)
        .Add("Progress", &UINewUnlock::Progress)
        .Add("Label", &UINewUnlock::Label)
        .Add("AutoUpdate", &UINewUnlock::AutoUpdate);
}

void UINewUnlock::Awake() {
    if (!Rect)
        if (auto* rect = GetGameObject().GetComponent<RectTransform>()) Rect = Ref<RectTransform>(rect);
}

void UINewUnlock::OnEnable() {
    UpdateUI();
}

void UINewUnlock::LateUpdate() {
    // A step under way shows its own count.
    if (AutoUpdate && !Stepping()) UpdateUI();
}

void UINewUnlock::OnDisable() {
    FinishStep();
}

void UINewUnlock::OnDestroy() {
    FinishStep();
}

void UINewUnlock::UpdateUI() {
    ShowPercent(GameOptions::NewUnlock());
}

void UINewUnlock::ShowPercent(int value) {
    _perc = value;
    if (Text* label = Label.Get()) label->SetText(std::to_string(value) + "%");
    // FillAmount takes a fraction, so 50 percent becomes 0.5.
    if (Image* fill = Progress.Get()) fill->FillAmount = static_cast<float>(value) / 100.0f;
}

void UINewUnlock::MoveUI() {
    // A step still running is stored first, so NewUnlockNext below is read with that step already
    // in the profile.
    FinishStep();
    const int to = GameOptions::NewUnlockNext();
    _step = Tweens::To<int>([this] { return _perc; }, [this](int v) { ShowPercent(v); }, to, StepSeconds)
                .SetEase(Ease::Linear)
                .SetDelay(StepDelaySeconds)
                .SetTarget(this)
                .SetLink([life = Life()] { return life->Alive; })
                .OnComplete([this] { OnComplete(); });
}

void UINewUnlock::OnComplete() {
    GameOptions::SetNewUnlock(GameOptions::NewUnlockNext());
}

// With no live tween this returns at once, so hiding and then destroying the widget stores a step
// only once.
void UINewUnlock::FinishStep() {
    if (!_step.IsAlive()) return;
    // Killed rather than completed: a widget being destroyed no longer passes its tween's liveness
    // check, and the step must be stored all the same.
    _step.Kill();
    // Drawn before OnComplete stores: both calls ask for NewUnlockNext while the profile still
    // holds the value from before the step.
    ShowPercent(GameOptions::NewUnlockNext());
    OnComplete();
}

void UINewUnlock::SetPosition(float posX, float posY) {
    Transform& t = GetTransform();
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (RectTransform* rect = Rect.Get()) rect->AnchoredPosition = {posX, posY};
}

}  // namespace shark
