#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

namespace shark {

void Text::Describe(ComponentFields<Text>& f) {
    DescribeGraphic(f);
    f.Add("Text", &Text::Content)
        .Add("Font", &Text::FontName)
        .Add("FontSize", &Text::FontSize)
        .Add("Alignment", &Text::Alignment)
        .Add("RichText", &Text::RichText)
        .Add("Wrap", &Text::Wrap)
        .Add("LineSpacing", &Text::LineSpacing)
        .Add("SharpAtOwnScale", &Text::SharpAtOwnScale);
}
SHARK_REGISTER_COMPONENT(Text, "Text")

std::vector<TextRun> Text::Runs(float groupAlpha) const {
    // Colour tags replace the label's colour, but the label's alpha, the tint and the fading of the
    // groups above apply to every run, so fading a label fades its tagged words too.
    std::vector<TextRun> runs =
        RichText::Parse(Content, FontSize, glm::vec4(glm::vec3(Color), 1.0f), RichText);
    for (TextRun& r : runs) {
        r.Color *= Tint;
        r.Color.a *= Color.a * groupAlpha;
    }
    return runs;
}

TextLayoutResult Text::Layout(const ITextMetrics& metrics, float groupAlpha) const {
    const RectTransform* rect = Rect();
    return LayoutText(Runs(groupAlpha), metrics, rect ? rect->Rect() : UiRect{},
                      {Alignment, Wrap, LineSpacing});
}

glm::vec2 Text::PreferredSize() const {
    Font* font = Fonts::Get(FontName);
    return font ? Layout(*font).Size : glm::vec2(0.0f);
}

void Text::Draw(IUiRenderer& renderer, const UiDrawState& state, float groupAlpha) {
    Font* font = Fonts::Get(FontName);
    if (!font || Content.empty()) return;
    const glm::mat4 m = GetTransform().LocalToWorldMatrix();
    // Rasterised for the canvas scale, not the element's own scale: a label in a pulsing button would
    // otherwise add a fresh set of glyphs to the atlas every frame of the pulse.
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    const float pixelsPerUnit =
        std::max(canvas && !SharpAtOwnScale ? canvas->ScaleFactor() : glm::length(glm::vec2(m[0])), 1e-4f);
    const RectTransform* rect = Rect();
    const UiRect area = rect ? rect->Rect() : UiRect{};
    const bool same =
        _laidOut && _laidKey.Content == Content && _laidKey.Font == font && _laidKey.FontSize == FontSize &&
        _laidKey.Color == Color && _laidKey.Tint == Tint && _laidKey.GroupAlpha == groupAlpha &&
        _laidKey.RichText == RichText && _laidKey.Wrap == Wrap && _laidKey.Alignment == Alignment &&
        _laidKey.LineSpacing == LineSpacing && _laidKey.RectMin == area.Min && _laidKey.RectSize == area.Size;
    if (!same) {
        _laid = Layout(*font, groupAlpha);
        _laidKey = {Content,  font, FontSize,  Color,       Tint,     groupAlpha,
                    RichText, Wrap, Alignment, LineSpacing, area.Min, area.Size};
        _laidOut = true;
    }
    const TextLayoutResult& layout = _laid;

    // Rasterise first: adding glyphs may grow the atlas, which moves every v coordinate.
    std::vector<PlacedGlyph>& placed = _placed;
    placed.clear();
    for (const TextLine& line : layout.Lines) {
        for (const LaidGlyph& lg : line.Glyphs) {
            if (lg.Codepoint == ' ') continue;
            const int pixelSize = std::clamp(static_cast<int>(std::lround(lg.Size * pixelsPerUnit)), 1, 400);
            const GlyphAtlas::Glyph* g = font->GetGlyph(lg.Codepoint, pixelSize);
            if (g && g->W > 0) placed.push_back({&lg, g, pixelSize});
        }
    }
    std::vector<UiQuad>& quads = _quads;
    quads.clear();
    for (const PlacedGlyph& p : placed) {
        const LaidGlyph& lg = *p.Laid;
        const GlyphAtlas::Glyph& g = *p.Glyph;
        const float unit = lg.Size / static_cast<float>(p.PixelSize);  // canvas units per raster pixel
        const float x0 = lg.Pen.x + g.OffsetX * unit, x1 = x0 + g.W * unit;
        const float y1 = lg.Pen.y - g.OffsetY * unit, y0 = y1 - g.H * unit;
        const glm::vec4 uv = font->Atlas().Uv(g);
        const glm::vec2 local[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        const glm::vec2 uvs[4] = {{uv.x, uv.w}, {uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}};
        UiQuad q;
        for (int i = 0; i < 4; ++i) {
            q.Pos[i] = glm::vec2(m * glm::vec4(local[i], 0.0f, 1.0f));
            q.Uv[i] = uvs[i];
        }
        q.Color = lg.Color;
        quads.push_back(q);
    }
    if (!quads.empty()) renderer.DrawGlyphs(font->Atlas(), quads, state);
}

}  // namespace shark
