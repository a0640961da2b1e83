/*
 * Start hides the element and sets `_needShow` while the mission index is not past `Mission`;
 * LateUpdate polls that flag and clears it, so the fade starts once. With `Mission` 8, index 8
 * still waits and index 9 reveals.
 */
#include "screens/UIShowAfter.h"

#include "core/GameOptions.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UIShowAfter, "UIShowAfter")

void UIShowAfter::Describe(ComponentFields<UIShowAfter>& f) {
    f.Add("Mission", &UIShowAfter::Mission);
}

void UIShowAfter::Start() {
    if (GameOptions::Mission() > Mission) return;
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (!group) group = GetGameObject().AddComponent<CanvasGroup>();
    _canvasGroup = Ref<CanvasGroup>(group);
    group->Alpha = 0.0f;
    group->Interactable = false;
    group->BlocksTouches = false;
    _needShow = true;
}

void UIShowAfter::LateUpdate() {
    if (!_needShow || GameOptions::Mission() <= Mission) return;
    _needShow = false;
    CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    group->Interactable = true;
    group->BlocksTouches = true;
    // Touches return before the fade ends. The tween is tagged with `this` so that OnDestroy can
    // kill it.
    UiTweens::Fade(*group, 1.0f, FadeSeconds).SetTarget(this);
}

void UIShowAfter::OnDestroy() {
    Tweens::Kill(this);
}

}  // namespace shark
