/*
 * Works out a graphic's final colour, without clamping, and finds the RectTransform on its own
 * object.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"

namespace shark {

glm::vec4 Graphic::DrawColor(float groupAlpha) const {
    glm::vec4 c = Color * Tint;
    c.a *= groupAlpha;
    return c;
}

RectTransform* Graphic::Rect() const {
    return GetGameObject().GetComponent<RectTransform>();
}

}  // namespace shark
