#pragma once
// Text: a label. Its text may hold the rich-text tags of RichText.h (unless RichText is off); it
// breaks at '\n' and wraps at the rectangle's width (unless Wrap is off) and is aligned inside the
// rectangle. Glyphs are rasterised at the font size times the canvas scale, so text is crisp at every
// window size; an element's own scale (a pulse, a pop-in) stretches the glyphs instead of rasterising
// new ones each frame.

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace shark {

class Text : public Graphic {
public:
    std::string Content;
    std::string FontName{"DejaVuSans"};
    float FontSize = 32.0f;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool RichText = true;
    bool Wrap = true;
    float LineSpacing = 1.0f;
    // Rasterise for the element's own scale too: for a label that is laid out small and shown scaled
    // up for good (not one that pulses), so it stays crisp. Off: glyphs are stretched with the scale.
    bool SharpAtOwnScale = false;

    static void Describe(ComponentFields<Text>& f);

    const std::string& GetText() const { return Content; }
    void SetText(std::string text) { Content = std::move(text); }

    std::vector<TextRun> Runs(float groupAlpha = 1.0f) const;
    // Glyph positions in the element's local space.
    TextLayoutResult Layout(const ITextMetrics& metrics, float groupAlpha = 1.0f) const;
    // The size the text needs with the label's font (wrapping at the current width).
    glm::vec2 PreferredSize() const;

    void Draw(IUiRenderer& renderer, const UiDrawState& state, float groupAlpha) override;
};

}  // namespace shark
