#pragma once
// What drawing needs from a graphics API. The OpenGL back-end draws into a window or an off-screen
// target; the recording back-end keeps every call so tests can check what would have been drawn.
//
// A frame: BeginFrame, then any number of Clear / SetCamera / Draw* calls, then EndFrame. Textures can
// be created, updated and destroyed at any time outside a draw call.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderTypes.h"

namespace shark {

// An image in memory, rows bottom to top (the texture convention), 4 bytes per pixel.
struct RgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
    bool Empty() const { return Width <= 0 || Height <= 0; }
};

// A scissor rectangle in frame pixels, origin at the bottom-left; draws outside it leave no pixels.
struct ScissorRect {
    bool Enabled = false;
    glm::ivec4 Rect{0};  // x, y, width, height
    friend bool operator==(const ScissorRect&, const ScissorRect&) = default;
};

// What the camera's water look needs for one frame (Graphics::PostEffect() holds the switch and the
// colours; Graphics fills the rest).
struct PostEffectFrame {
    float Time = 0.0f;                  // seconds: the water light drifts with it
    glm::vec4 WorldRect{0.0f};          // visible sea: x min, z min, x max, z max
    glm::vec4 Vignette{0, 0, 0, 0.5f};  // rgb at the edges; a = how far it covers them
    glm::vec4 Grade{1, 1, 1, 0};        // rgb tint laid over the picture; a = its strength
    float Bloom = 0.0f;                 // strength of the glow around bright pixels
    float WaterLight = 0.0f;            // strength of the light patterns the waves cast below
    friend bool operator==(const PostEffectFrame&, const PostEffectFrame&) = default;
};

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;

    // Size in pixels of what the frame is drawn into.
    virtual void BeginFrame(glm::ivec2 size) = 0;
    virtual void EndFrame() = 0;

    virtual void Clear(const glm::vec4& color) = 0;
    virtual void SetCamera(const glm::mat4& view, const glm::mat4& projection) = 0;
    // Limits the following draws (not Clear) to a rectangle; every frame begins unclipped.
    virtual void SetScissor(const ScissorRect& scissor) = 0;

    // RGBA pixels, rows bottom to top; `pixels` holds width × height × 4 bytes. A size or a pixel count
    // that does not fit gives an invalid handle (logged).
    virtual TextureHandle CreateTexture(int width, int height, std::span<const std::uint8_t> pixels) = 0;
    // Replaces a texture's pixels (the size may change); false for a stale handle or bad data.
    virtual bool UpdateTexture(TextureHandle texture, int width, int height,
                               std::span<const std::uint8_t> pixels) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;

    // One instanced draw of the unit quad with the texture; at most MaxInstancesPerDraw instances (a
    // longer span is refused and logged: use DrawInstances, which slices). Later instances cover
    // earlier ones.
    virtual void DrawInstanced(TextureHandle texture, std::span<const QuadInstance> instances) = 0;
    // Sprite-batch quads with one texture, four vertices each, drawn in order.
    virtual void DrawBatch(TextureHandle texture, std::span<const BatchVertex> vertices) = 0;

    // The camera's water look, called only while it is switched on, after the world: everything drawn
    // so far is shown in its lit, graded, glowing, vignetted version; later draws (the UI) are shown as
    // drawn, over it. On such a frame the world is cleared to an alpha of 0, which a back-end may use to
    // tell what the later draws cover. Back-ends without pixels ignore it.
    virtual void ApplyPostEffect(const PostEffectFrame&) {}

    // Whether DrawInstanced really draws on this device.
    virtual bool SupportsInstancing() const = 0;

    // The last frame's pixels, rows top to bottom (as an image file stores them); empty when the
    // back-end keeps no pixels.
    virtual RgbaImage ReadPixels() { return {}; }
};

// Draws any number of instances in consecutive calls of at most MaxInstancesPerDraw; returns the
// number of calls made (0 for none).
int DrawInstances(IRenderBackend& backend, TextureHandle texture, std::span<const QuadInstance> instances);

}  // namespace shark
