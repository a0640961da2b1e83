#pragma once
// Graphic: the base of everything the UI draws (Image, Text). It carries the colour, whether touches
// can hit it, and a tint that buttons and toggles set for their pressed and disabled looks (the tint
// multiplies the colour without changing it, so a tween of Color and a press never fight).

#include <glm/vec4.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiRenderer.h"

namespace shark {

class RectTransform;

class Graphic : public Component {
public:
    glm::vec4 Color{1.0f};
    bool RaycastTarget = true;
    // Set at run time by selectables; not scene data.
    glm::vec4 Tint{1.0f};

    // The colour drawn: colour × tint, alpha × the CanvasGroup alpha above.
    glm::vec4 DrawColor(float groupAlpha) const;
    RectTransform* Rect() const;

    // Emits the element's quads in screen pixels.
    virtual void Draw(IUiRenderer& renderer, const UiDrawState& state, float groupAlpha) = 0;

protected:
    template <typename T>
    static void DescribeGraphic(ComponentFields<T>& f) {
        f.Add("Color", static_cast<glm::vec4 T::*>(&Graphic::Color))
            .Add("RaycastTarget", static_cast<bool T::*>(&Graphic::RaycastTarget));
    }
};

}  // namespace shark
