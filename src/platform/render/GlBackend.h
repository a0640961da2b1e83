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
    // The water look: its programs, the graded picture (which then becomes the frame target) and the
    // quarter-size glow buffers. Made on first use, so a game that never turns it on never pays.
    bool _es = false, _postTried = false, _postReady = false;
    unsigned _emptyVao = 0;
    unsigned _brightProgram = 0, _blurProgram = 0, _composeProgram = 0;
    int _waterRect = -1, _waterTime = -1, _waterStrength = -1;
    int _blurStep = -1, _brightStep = -1;
    int _composeVignette = -1, _composeGrade = -1, _composeBloom = -1;
    Target _graded, _glowA, _glowB;
    glm::mat4 _viewProj{1.0f};
    bool _warnedInstancing = false;
    bool _warnedTooMany = false;
    TextureSlots<GlTexture> _textures;
};

}  // namespace shark
