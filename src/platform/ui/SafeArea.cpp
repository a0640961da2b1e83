/*
 * Turns the free part of the window into anchor fractions: a safe rectangle from y 100 to 1900 in
 * a window 2000 high gives anchors 0.05 and 0.95.
 */
#include "platform/ui/SafeArea.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDisplay.h"

namespace shark {

SHARK_REGISTER_COMPONENT(SafeArea, "SafeArea")

void SafeArea::Apply() {
    RectTransform* r = GetGameObject().GetComponent<RectTransform>();
    if (!r) return;
    const glm::vec2 size = UiDisplay::Size();
    const glm::vec4 safe = UiDisplay::SafeRect();
    r->AnchorMin = glm::vec2(safe.x, safe.y) / size;
    r->AnchorMax = glm::vec2(safe.z, safe.w) / size;
    r->AnchoredPosition = glm::vec2(0.0f);
    r->SizeDelta = glm::vec2(0.0f);
}

void SafeArea::OnEnable() {
    Apply();
    // Applied once beforehand, since the handler only hears later changes. It captures this, so
    // OnDisable must remove it.
    _changed = UiDisplay::Changed().Add([this] { Apply(); });
}

void SafeArea::OnDisable() {
    UiDisplay::Changed().Remove(_changed);
    _changed = 0;
}

}  // namespace shark
