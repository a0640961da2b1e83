#pragma once
// Text: a label. Its text may hold the rich-text tags of RichText.h (unless RichText is off); it
// breaks at '\n' and wraps at the rectangle's width (unless Wrap is off) and is aligned inside the
// rectangle. Glyphs are rasterised at the font size times the canvas scale, so text is crisp at every
// window size; an element's own scale (a pulse, a pop-in) stretches the glyphs instead of rasterising
// new ones each frame.

#include <string>
#include <vector>

#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiRenderer.h"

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

private:
    // What the last drawn layout was made from: a label that did not change is drawn from it again, and
    // the glyph lists keep their blocks, so a steady frame's text costs no heap.
    struct LayoutKey {
        std::string Content;
        const void* Font = nullptr;
        float FontSize = 0.0f;
        glm::vec4 Color{0.0f};
        glm::vec4 Tint{0.0f};
        float GroupAlpha = 0.0f;
        bool RichText = true;
        bool Wrap = true;
        TextAnchor Alignment = TextAnchor::UpperLeft;
        float LineSpacing = 0.0f;
        glm::vec2 RectMin{0.0f};
        glm::vec2 RectSize{0.0f};
    };
    struct PlacedGlyph {
        const LaidGlyph* Laid;
        const GlyphAtlas::Glyph* Glyph;
        int PixelSize;
    };
    bool _laidOut = false;
    LayoutKey _laidKey;
    TextLayoutResult _laid;
    std::vector<PlacedGlyph> _placed;
    std::vector<UiQuad> _quads;
};

}  // namespace shark
