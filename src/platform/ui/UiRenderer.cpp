/*
 * Records draw calls in arrival order instead of drawing them.
 */
#include "platform/ui/UiRenderer.h"

namespace shark {

void RecordingUiRenderer::DrawQuads(std::string_view sprite, std::span<const UiQuad> quads,
                                    const UiDrawState& state) {
    // Sprite, label and quads arrive as views of the caller's memory, so each is copied to outlive
    // the call.
    _calls.push_back(
        {false, std::string(sprite), std::string(state.Label), state.Clip, {quads.begin(), quads.end()}});
}

void RecordingUiRenderer::DrawGlyphs(const GlyphAtlas&, std::span<const UiQuad> glyphs,
                                     const UiDrawState& state) {
    // The atlas itself is not recorded.
    _calls.push_back({true, {}, std::string(state.Label), state.Clip, {glyphs.begin(), glyphs.end()}});
}

std::vector<std::string> RecordingUiRenderer::Labels() const {
    std::vector<std::string> out;
    for (const Call& c : _calls) out.push_back(c.Label);
    return out;
}

}  // namespace shark
