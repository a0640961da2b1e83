#pragma once
// What the UI needs from a renderer: coloured, textured quads with a clip rectangle, and glyph quads
// from the glyph atlas. Everything arrives in screen pixels with the origin at the bottom-left corner
// and y up, already in drawing order (back to front), so a back-end only batches.
//
// The recording renderer keeps every call for tests.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace shark {

class GlyphAtlas;

// Corners in order bottom-left, top-left, top-right, bottom-right (a radial fill may fold two of
// them onto one point). Uv is in 0 … 1 over the element's sprite; the atlas adapter maps it into the
// sprite's rectangle of the UI atlas.
struct UiQuad {
    std::array<glm::vec2, 4> Pos{};
    std::array<glm::vec2, 4> Uv{};
    glm::vec4 Color{1.0f};
};

// Screen-space clip rectangle (min x, min y, max x, max y); Enabled false draws unclipped.
struct UiClipRect {
    bool Enabled = false;
    glm::vec4 Rect{0.0f};
};

struct UiDrawState {
    UiClipRect Clip;
    // Name of the object drawing, for recordings and debug captures.
    std::string_view Label;
};

class IUiRenderer {
public:
    virtual ~IUiRenderer() = default;
    // Quads of one sprite of the UI atlas; an empty sprite name is a plain white quad (colour only).
    virtual void DrawQuads(std::string_view sprite, std::span<const UiQuad> quads,
                           const UiDrawState& state) = 0;
    // Glyph quads whose Uv are already in atlas texture space (0 … 1 over the whole atlas). The atlas
    // pixels are one alpha channel; upload them again whenever atlas.Version() has changed.
    virtual void DrawGlyphs(const GlyphAtlas& atlas, std::span<const UiQuad> glyphs,
                            const UiDrawState& state) = 0;
};

class RecordingUiRenderer : public IUiRenderer {
public:
    struct Call {
        bool Glyphs = false;
        std::string Sprite;  // empty for glyph calls
        std::string Label;
        UiClipRect Clip;
        std::vector<UiQuad> Quads;
    };

    void DrawQuads(std::string_view sprite, std::span<const UiQuad> quads, const UiDrawState& state) override;
    void DrawGlyphs(const GlyphAtlas& atlas, std::span<const UiQuad> glyphs,
                    const UiDrawState& state) override;

    const std::vector<Call>& Calls() const { return _calls; }
    // Labels of the calls in order, for checking drawing order.
    std::vector<std::string> Labels() const;
    void Clear() { _calls.clear(); }

private:
    std::vector<Call> _calls;
};

}  // namespace shark
