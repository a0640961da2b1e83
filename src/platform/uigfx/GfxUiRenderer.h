#pragma once
// GfxUiRenderer: the UI drawn on a render back-end, in the screen-space overlay pass of the frame.
//
// Install() hooks the renderer into Graphics::OverlayPass; while it is UiSystem's renderer, every canvas
// is drawn there, after the world and before the overlay sprites (so the debug bars stay on top). The
// overlay pass has set the pixel projection (origin bottom-left), which is what the UI hands over.
//
// The sprite batch is not used: it groups quads by texture, and the UI needs its calls drawn exactly
// in the order they come (a label over a panel over another label). Consecutive calls that share a
// texture and a clip rectangle still go to the back-end as one batch.
//
// Sprites come from the UI atlas "Atlas/UI" (loaded by Install, or LoadAtlas); a name the atlas does
// not hold draws as a plain white quad, logged once. A name "<Atlas>/<sprite>" is a sprite of another
// UI atlas, "Atlas/<Atlas>", loaded the first time one of its names is drawn: a picture only one screen
// shows (the splash's) then costs nothing until that screen is up. SetSprite names one sprite by hand. Glyph
// atlases are kept as RGBA textures (white, with the coverage in alpha), so the batch shader's colour ×
// texture gives colour × coverage; they are sent again only when the atlas's Version() changes. Calls
// made outside the overlay pass draw nothing.

#include <map>
#include <string>
#include <vector>

#include "platform/Notification.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Textures.h"
#include "platform/ui/UiRenderer.h"

namespace shark {

class GfxUiRenderer : public IUiRenderer {
public:
    GfxUiRenderer() = default;
    ~GfxUiRenderer() override;
    GfxUiRenderer(const GfxUiRenderer&) = delete;
    GfxUiRenderer& operator=(const GfxUiRenderer&) = delete;

    // Becomes UiSystem's renderer and draws the UI in every overlay pass; Uninstall (or the destructor)
    // undoes both.
    void Install();
    void Uninstall();

    // A sprite of a UI atlas: its texture and its rectangle (w, h, x, y) in that texture.
    void SetSprite(const std::string& name, TextureId texture, glm::vec4 uvRect);
    // Every sprite of a UI atlas table (UiAtlas.h) on that atlas's texture; returns how many. Install
    // loads "Atlas/UI" unless an atlas was loaded before (a missing one is logged once and left out).
    int LoadAtlas(std::string_view path);
    bool HasSprite(std::string_view name) const;

    // Draws the UI's calls made between the two onto `backend`; Install calls them around
    // UiSystem::DrawAll in the overlay pass.
    void Begin(IRenderBackend& backend, glm::ivec2 frameSize);
    void End();

    void DrawQuads(std::string_view sprite, std::span<const UiQuad> quads, const UiDrawState& state) override;
    void DrawGlyphs(const GlyphAtlas& atlas, std::span<const UiQuad> glyphs,
                    const UiDrawState& state) override;

    // Back-end calls of the last pass, for tests and the debug overlay.
    int LastBatches() const { return _lastBatches; }

private:
    struct SpriteRect {
        TextureId Texture = 0;
        glm::vec4 UvRect{1.0f, 1.0f, 0.0f, 0.0f};
    };
    struct AtlasTexture {
        TextureId Texture = 0;
        std::uint64_t Version = 0;
        std::size_t Glyphs = 0;  // with the version, tells a font made anew at a freed one's address
    };

    TextureId GlyphTexture(const GlyphAtlas& atlas);
    // Loads the atlas a "<Atlas>/<sprite>" name points to, once; false when it added nothing.
    bool LoadNamedAtlas(std::string_view sprite);
    void Append(TextureId texture, std::span<const UiQuad> quads, const glm::vec4* uvRect,
                const UiDrawState& state);
    void FlushRun();
    void ApplyClip(const UiClipRect& clip);

    IRenderBackend* _backend = nullptr;
    glm::ivec2 _frameSize{0};
    std::map<std::string, SpriteRect, std::less<>> _sprites;
    std::map<const GlyphAtlas*, AtlasTexture> _glyphTextures;
    std::vector<std::string> _unknownLogged;
    std::vector<std::string> _namedAtlases;  // tried already, found or not

    // The run being gathered: one texture, one clip rectangle.
    std::vector<BatchVertex> _run;
    TextureId _runTexture = 0;
    UiClipRect _runClip;
    ScissorRect _scissor;  // what the back-end was last told
    int _batches = 0;
    int _lastBatches = 0;
    HandlerId _overlayHandler = 0;
    bool _installed = false;
    bool _atlasLoaded = false;
};

}  // namespace shark
