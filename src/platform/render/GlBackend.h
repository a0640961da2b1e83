#pragma once
// The OpenGL back-end. Needs a current context: desktop OpenGL 3.3 core or OpenGL ES 3.0 (the shaders
// are written once and differ only in their version line). Every frame is drawn into an off-screen
// colour target of the frame's size, then copied to the window, so a screenshot reads exactly what
// was drawn whatever the window system does with the visible surface.
//
// Only this file and Window.cpp touch OpenGL.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/TextureSlots.h"

namespace shark {

class GlBackend : public IRenderBackend {
public:
    // Null (logged) when the context lacks what drawing needs or a shader does not build.
    static std::unique_ptr<GlBackend> Create(bool es);
    ~GlBackend() override;

    void BeginFrame(glm::ivec2 size) override;
    void EndFrame() override;
    void Clear(const glm::vec4& color) override;
    void SetCamera(const glm::mat4& view, const glm::mat4& projection) override;
    void SetScissor(const ScissorRect& scissor) override;
    TextureHandle CreateTexture(int width, int height, std::span<const std::uint8_t> pixels) override;
    bool UpdateTexture(TextureHandle texture, int width, int height,
                       std::span<const std::uint8_t> pixels) override;
    void DestroyTexture(TextureHandle texture) override;
    void DrawInstanced(TextureHandle texture, std::span<const QuadInstance> instances) override;
    void DrawBatch(TextureHandle texture, std::span<const BatchVertex> vertices) override;
    void ApplyPostEffect(const PostEffectFrame& frame) override;
    bool SupportsInstancing() const override { return _instancing; }
    RgbaImage ReadPixels() override;

    // Copies the last frame to the default framebuffer, scaled to `drawable`; the window swaps after.
    void Present(glm::ivec2 drawable);

    // "OpenGL 4.5 (Core Profile) Mesa 22.3.6, llvmpipe (LLVM 15.0.6, 256 bits)"
    const std::string& Description() const { return _description; }

private:
    GlBackend() = default;
    bool Init(bool es);
    void EnsureTarget(glm::ivec2 size);
    bool BindTexture(TextureHandle texture);
    bool InitPost(bool es);
    void EnsurePostTargets();
    void DrawFullScreen(unsigned program, unsigned source, glm::ivec2 viewport, unsigned target);
    // Draws the frame with the water look into `target` (0: the window) at `viewport`.
    void Compose(unsigned target, glm::ivec2 viewport);

    // A colour texture with its framebuffer.
    struct Target {
        unsigned Fbo = 0, Colour = 0;
        glm::ivec2 Size{0};
    };
    static void Resize(Target& target, glm::ivec2 size);
    static void Release(Target& target);

    struct GlTexture {
        unsigned Name = 0;
        int Width = 0, Height = 0;
    };

    bool _instancing = false;
    std::string _description;
    unsigned _quadProgram = 0, _batchProgram = 0;
    int _quadViewProj = -1, _batchViewProj = -1;
    unsigned _quadVao = 0, _quadVbo = 0, _instanceVbo = 0;
    unsigned _batchVao = 0, _batchVbo = 0, _batchIbo = 0;
    std::size_t _batchQuadCapacity = 0;
    unsigned _fbo = 0, _colour = 0;
    glm::ivec2 _size{0};
    // The water look: its programs, the eighth-size glow buffer and a full-size target that a read of
    // the frame composes into. Made on first use, so a game that never turns it on never pays. The look
    // of a frame is worked out after the world is drawn and applied when the frame is shown or read.
    bool _es = false, _postTried = false, _postReady = false;
    bool _lookPending = false;
    PostEffectFrame _pendingLook;
    unsigned _emptyVao = 0;
    unsigned _glowProgram = 0;
    struct ComposeProgram {
        unsigned Program = 0;
        int Vignette = -1, Grade = -1, Bloom = -1;
    };
    ComposeProgram _compose[2];  // the frame read texel for texel; and scaled to another size
    int _waterRect = -1, _waterTime = -1, _waterStrength = -1;
    int _glowStep = -1;
    Target _graded, _glow;
    glm::mat4 _viewProj{1.0f};
    bool _warnedInstancing = false;
    bool _warnedTooMany = false;
    TextureSlots<GlTexture> _textures;
};

}  // namespace shark
