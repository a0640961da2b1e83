/*
 * Enabling replaces the image's whole colour, alpha included, with the theme background at a fixed
 * alpha; without an Image nothing happens.
 */
#include "screens/UIColor.h"

#include "core/GameColors.h"
#include "platform/ui/Image.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UIColor, "UIColor")

void UIColor::OnEnable() {
    Image* image = _image.Get();
    if (!image) return;
    const glm::vec4& sea = GameColors::Background();
    image->Color = glm::vec4(sea.r, sea.g, sea.b, Alpha);
}

void UIColor::Start() {
    _image = Ref<Image>(GetComponent<Image>());
}

}  // namespace shark
