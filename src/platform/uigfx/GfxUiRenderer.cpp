/*
 * Turns the UI's draw calls into back-end batches without changing their order. Between Begin and
 * End, DrawQuads and DrawGlyphs pick a texture and pass their quads to Append, which gathers them
 * into one run until the texture or the clip changes. FlushRun then sets the scissor and sends the
 * run. Sprite and glyph textures are remembered across passes, while the run and the back-end
 * pointer belong to a single pass.
 */
#include "platform/uigfx/GfxUiRenderer.h"

#include "platform/uigfx/UiAtlas.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/render/Graphics.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UiSystem.h"

namespace shark {

namespace {

RgbaImage CoverageToRgba(const GlyphAtlas& atlas) {
    const std::vector<std::uint8_t>& alpha = atlas.Pixels();
    // Filling every byte with 255 makes the colour white, so the loop only has to write each
    // fourth byte: alpha[2] lands in Pixels[11].
    RgbaImage image{GlyphAtlas::Width, atlas.Height(), std::vector<std::uint8_t>(alpha.size() * 4, 255)};
    for (std::size_t i = 0; i < alpha.size(); ++i) image.Pixels[i * 4 + 3] = alpha[i];
    return image;
}

// The clip rectangle in whole pixels: a pixel is kept when its centre lies inside (left and bottom
// edges in, right and top edges out), the rule the GPU fills triangles by, so a mask cuts exactly
// where a quad of the same rectangle would end and a neighbouring page shows no sliver.
int PixelEdge(float v) {
    // Gives the first pixel whose centre is at or past the edge: 10.5 gives 10, 10.6 gives 11.
    return static_cast<int>(std::ceil(v - 0.5f));
}

ScissorRect ToScissor(const UiClipRect& clip) {
    if (!clip.Enabled) return {};
    const int x0 = PixelEdge(clip.Rect.x), y0 = PixelEdge(clip.Rect.y);
    const int x1 = PixelEdge(clip.Rect.z), y1 = PixelEdge(clip.Rect.w);
    // The size comes from the rounded edges, so clips that share an edge meet without a gap. A
    // clip from 10.6 to 11.2 has both edges at 11 and so width 0; inverted clips are also held at
    // 0.
    return {true, {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)}};
}

bool SameClip(const UiClipRect& a, const UiClipRect& b) {
    // Two disabled clips match whatever their rectangles hold, so leftover values never split a
    // run.
    return a.Enabled == b.Enabled && (!a.Enabled || a.Rect == b.Rect);
}

}  // namespace

GfxUiRenderer::~GfxUiRenderer() {
    Uninstall();
}

void GfxUiRenderer::Install() {
    Uninstall();
    if (!_atlasLoaded) LoadAtlas(UiAtlas::DefaultPath);
    UiSystem::SetRenderer(this);
    _overlayHandler = Graphics::OverlayPass().Add([this](IRenderBackend& backend, glm::ivec2 size) {
        // Another renderer may have been set while this handler is still hooked; this one then
        // stays out.
        if (UiSystem::Renderer() != this) return;
        Begin(backend, size);
        UiSystem::DrawAll(*this);
        End();
    });
    _installed = true;
}

void GfxUiRenderer::Uninstall() {
    if (!_installed) return;
    Graphics::OverlayPass().Remove(_overlayHandler);
    // A renderer that has since taken over keeps its place.
    if (UiSystem::Renderer() == this) UiSystem::SetRenderer(nullptr);
    _overlayHandler = 0;
    _installed = false;
}

int GfxUiRenderer::LoadAtlas(std::string_view path) {
    // Set before the load, so a later Install does not retry an atlas that failed.
    _atlasLoaded = true;
    const UiAtlas atlas = UiAtlas::Load(path);
    if (atlas.Empty()) return 0;
    const TextureId texture = Textures::Load(atlas.TexturePath);
    for (const UiAtlas::Sprite& s : atlas.Sprites) SetSprite(s.Name, texture, atlas.UvRect(s));
    return static_cast<int>(atlas.Sprites.size());
}

bool GfxUiRenderer::LoadNamedAtlas(std::string_view sprite) {
    const auto slash = sprite.find('/');
    if (slash == std::string_view::npos || slash == 0) return false;
    // The first slash splits the name: "Splash/bg/sky" asks for "Atlas/Splash", whose sprite
    // "bg/sky" is then stored under the full name.
    const std::string name(sprite.substr(0, slash));
    if (std::find(_namedAtlases.begin(), _namedAtlases.end(), name) != _namedAtlases.end()) return false;
    // Recorded before the load, so a missing atlas is not read again at every draw.
    _namedAtlases.push_back(name);
    const UiAtlas atlas = UiAtlas::Load("Atlas/" + name);
    if (atlas.Empty()) return false;
    const TextureId texture = Textures::Load(atlas.TexturePath);
    for (const UiAtlas::Sprite& s : atlas.Sprites) SetSprite(name + "/" + s.Name, texture, atlas.UvRect(s));
    return true;
}

bool GfxUiRenderer::HasSprite(std::string_view name) const {
    return _sprites.find(name) != _sprites.end();
}

void GfxUiRenderer::SetSprite(const std::string& name, TextureId texture, glm::vec4 uvRect) {
    _sprites[name] = {texture, uvRect};
}

void GfxUiRenderer::Begin(IRenderBackend& backend, glm::ivec2 frameSize) {
    _backend = &backend;
    _frameSize = frameSize;
    _run.clear();
    _runTexture = 0;
    _runClip = {};
    // The pass is taken to start with no scissor, because ApplyClip skips whatever equals this
    // value.
    _scissor = {};
    _batches = 0;
}

void GfxUiRenderer::End() {
    if (!_backend) return;
    FlushRun();
    // Whatever draws after the UI (overlay sprites, the console) is not clipped by the last mask.
    if (_scissor.Enabled) {
        _backend->SetScissor({});
        _scissor = {};
    }
    _lastBatches = _batches;
    _backend = nullptr;
}

void GfxUiRenderer::DrawQuads(std::string_view sprite, std::span<const UiQuad> quads,
                              const UiDrawState& state) {
    // UiSystem's own Draw phase handler can also reach this renderer, outside Begin and End; the
    // null back-end turns those calls away.
    if (!_backend || quads.empty()) return;
    if (sprite.empty()) {
        Append(Textures::White(), quads, nullptr, state);
        return;
    }
    auto it = _sprites.find(sprite);
    // A successful load does not promise this very sprite, hence the second lookup and the test
    // after it.
    if (it == _sprites.end() && LoadNamedAtlas(sprite)) it = _sprites.find(sprite);
    if (it == _sprites.end()) {
        // No UI atlas names this sprite yet: its shape and colour still show.
        if (std::find(_unknownLogged.begin(), _unknownLogged.end(), sprite) == _unknownLogged.end()) {
            _unknownLogged.emplace_back(sprite);
            Log::Info(Str("[ui] no atlas sprite \"", sprite, "\": drawn as a plain quad"));
        }
        Append(Textures::White(), quads, nullptr, state);
        return;
    }
    Append(it->second.Texture, quads, &it->second.UvRect, state);
}

void GfxUiRenderer::DrawGlyphs(const GlyphAtlas& atlas, std::span<const UiQuad> glyphs,
                               const UiDrawState& state) {
    if (!_backend || glyphs.empty()) return;
    Append(GlyphTexture(atlas), glyphs, nullptr, state);
}

TextureId GfxUiRenderer::GlyphTexture(const GlyphAtlas& atlas) {
    AtlasTexture& t = _glyphTextures[&atlas];
    // A texture cache reset (Statics::ResetAll) forgets the texture; a texture of another size under
    // its id is not ours any more.
    const bool known =
        t.Texture != 0 && (Textures::Size(t.Texture) == glm::ivec2(GlyphAtlas::Width, atlas.Height()) ||
                           t.Version != atlas.Version());
    // A changed version lets the texture be updated even if the atlas height differs; the same
    // version with another size makes a new texture.
    if (!known) {
        t.Texture = Textures::Create("UI glyph atlas", CoverageToRgba(atlas));
        t.Version = atlas.Version();
    } else if (t.Version != atlas.Version() || t.Glyphs != atlas.Count()) {
        Textures::Update(t.Texture, CoverageToRgba(atlas));
        t.Version = atlas.Version();
    }
    t.Glyphs = atlas.Count();
    return t.Texture;
}

void GfxUiRenderer::Append(TextureId texture, std::span<const UiQuad> quads, const glm::vec4* uvRect,
                           const UiDrawState& state) {
    // Only neighbouring calls join: textures A, A, B, A under one clip make three batches, since
    // moving the last A into the first would put it beneath B.
    if (texture != _runTexture || !SameClip(state.Clip, _runClip)) {
        FlushRun();
        _runTexture = texture;
        _runClip = state.Clip;
    }
    // The UI lists corners bottom-left, top-left, top-right, bottom-right; the batch wants bottom-left,
    // bottom-right, top-right, top-left.
    constexpr int Order[4] = {0, 3, 2, 1};
    for (const UiQuad& q : quads) {
        for (int i : Order) {
            glm::vec2 uv = q.Uv[i];
            // The rectangle is (w, h, x, y): with (0.25, 0.5, 0.5, 0), the sprite corner (1, 1)
            // maps to (0.75, 0.5).
            if (uvRect) uv = glm::vec2(uvRect->z, uvRect->w) + uv * glm::vec2(uvRect->x, uvRect->y);
            _run.push_back({glm::vec3(q.Pos[i], 0.0f), uv, q.Color});
        }
    }
}

void GfxUiRenderer::FlushRun() {
    if (_run.empty() || !_backend) return;
    // Set only when the run is sent, because until then the quads waiting belong to the earlier
    // clip.
    ApplyClip(_runClip);
    // ApplyClip has just stored the rounded clip in _scissor; one without width or height can show
    // nothing, so no batch is spent on it.
    if (!_runClip.Enabled || (_scissor.Rect.z > 0 && _scissor.Rect.w > 0)) {
        _backend->DrawBatch(Textures::Resolve(_runTexture, *_backend), _run);
        ++_batches;
    }
    // Emptied even when the batch was skipped, or masked-out quads would join the next run.
    _run.clear();
}

void GfxUiRenderer::ApplyClip(const UiClipRect& clip) {
    const ScissorRect wanted = ToScissor(clip);
    if (wanted == _scissor) return;
    _backend->SetScissor(wanted);
    _scissor = wanted;
}

}  // namespace shark
