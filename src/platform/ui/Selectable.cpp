/*
 * Keeps a pressed flag from the pointer events and derives the target graphic's tint from it and
 * from IsInteractable. The tint is rewritten every frame in LateUpdate, so a colour set on the
 * graphic from elsewhere doesn't last.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace shark {

void Selectable::Awake() {
    if (!TargetGraphic) TargetGraphic = GetGameObject().GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return Interactable && IsActiveAndEnabled() && CanvasGroup::On(GetGameObject()).Interactable;
}

void Selectable::SetInteractable(bool interactable) {
    Interactable = interactable;
    // Drops a press in progress, so switching the control on again doesn't bring back the pressed
    // look.
    if (!interactable) _pressed = false;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    _pressed = IsInteractable();
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    _pressed = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    _pressed = false;
    // Written directly, so the graphic isn't left with a pressed or disabled tint.
    if (Graphic* g = TargetGraphic.Get()) g->Tint = NormalColor;
}

void Selectable::ApplyTint() {
    // A graphic added after the selectable is still found.
    if (!TargetGraphic) TargetGraphic = GetGameObject().GetComponent<Graphic>();
    Graphic* g = TargetGraphic.Get();
    if (!g) return;
    if (!IsInteractable()) {
        g->Tint = DisabledColor;
    } else {
        g->Tint = _pressed ? PressedColor : NormalColor;
    }
}

}  // namespace shark
