/*
 * Exposes a track marker's references and sprite names to the component system by field name, and
 * resizes the marker to a square, which does nothing while Rect is unset.
 */
#include "missions/UILevelsBar.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UILevelsBar, "UILevelsBar")

void UILevelsBar::Describe(ComponentFields<UILevelsBar>& f) {
    f.Add("Rect", &UILevelsBar::Rect)
        .Add("Bar", &UILevelsBar::Bar)
        .Add("BossIcon", &UILevelsBar::BossIcon)
        .Add("Boss", &UILevelsBar::Boss)
        .Add("Check", &UILevelsBar::Check);
}

void UILevelsBar::SetSize(float size) {
    if (RectTransform* rect = Rect.Get()) rect->SizeDelta = glm::vec2(size);
}

}  // namespace shark
