#pragma once
// A back-end without a GPU: every call is kept in order, so tests can check texture uploads, draw calls
// and their instance counts, and batch flushes.

#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/TextureSlots.h"

namespace shark {

class RecordingBackend : public IRenderBackend {
public:
    enum class CallKind {
        BeginFrame,
        EndFrame,
        Clear,
        SetCamera,
        SetScissor,
        CreateTexture,
        UpdateTexture,
        DestroyTexture,
        DrawInstanced,
        DrawBatch,
        PostEffect
    };

    struct Call {
        CallKind Kind = CallKind::BeginFrame;
        TextureHandle Texture;
        int Count = 0;          // instances of DrawInstanced, quads of DrawBatch
        glm::ivec2 Size{0};     // frame size, or texture size
        glm::vec4 Color{0.0f};  // Clear
        glm::mat4 View{1.0f};   // SetCamera
        glm::mat4 Projection{1.0f};
        ScissorRect Scissor;  // SetScissor
        std::vector<QuadInstance> Instances;
        std::vector<BatchVertex> Vertices;
        PostEffectFrame Post;  // PostEffect
    };

    explicit RecordingBackend(bool supportsInstancing = true) : _instancing(supportsInstancing) {}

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

    const std::vector<Call>& Calls() const { return _calls; }
    std::vector<const Call*> CallsOf(CallKind kind) const;
    // Instance counts of the DrawInstanced calls, in order.
    std::vector<int> InstancedCounts() const;
    // The pixels a live texture was last given; null for a stale handle.
    const RgbaImage* TexturePixels(TextureHandle texture);
    std::size_t LiveTextures() const { return _textures.LiveCount(); }
    void ClearCalls() { _calls.clear(); }

private:
    bool Fits(int width, int height, std::span<const std::uint8_t> pixels) const;

    bool _instancing;
    std::vector<Call> _calls;
    TextureSlots<RgbaImage> _textures;
};

}  // namespace shark
