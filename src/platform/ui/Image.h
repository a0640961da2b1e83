#pragma once
// Image: a sprite of the UI atlas (by name) drawn over the element's rectangle in a colour, whole or
// partly filled (see ImageFill.h). Until the UI atlas exists the sprite is only a name passed to the
// renderer; an empty name draws a plain coloured rectangle.

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/ImageFill.h"

namespace shark {

enum class ImageType { Simple = 0, Filled = 1 };

class Image : public Graphic {
public:
    std::string Sprite;
    ImageType Type = ImageType::Simple;
    FillMethod Method = FillMethod::Horizontal;
    int FillOrigin = 0;
    float FillAmount = 1.0f;
    bool FillClockwise = true;

    static void Describe(ComponentFields<Image>& f);

    // The quads in the element's local space (pivot at the origin), before the canvas transform.
    std::vector<UiQuad> LocalQuads(float groupAlpha = 1.0f) const;

    void Draw(IUiRenderer& renderer, const UiDrawState& state, float groupAlpha) override;
};

}  // namespace shark
