#pragma once
// The data that crosses from the game to a render back-end: texture handles, the per-instance record
// of instanced quads and the vertex of the sprite batch.
//
// Texture coordinates follow the usual engine convention: (0, 0) is the bottom-left corner of the
// image, so a rectangle (w, h, x, y) names its lower-left corner (x, y) and its size (w, h), all in
// 0 … 1 of the texture.

#include <array>
#include <cmath>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/HalfFloat.h"

namespace shark {

// One instanced draw call covers at most this many quads (the limit the fish renderer is written for).
inline constexpr int MaxInstancesPerDraw = 1023;

// A back-end's texture: slot index plus generation, so a handle kept past DestroyTexture is caught
// instead of drawing whatever reused the slot. Index 0 is never handed out: a default handle is "none".
struct TextureHandle {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;
    bool Valid() const { return Index != 0; }
    friend bool operator==(const TextureHandle&, const TextureHandle&) = default;
};

// One quad of an instanced draw: the unit quad (−0.5 … 0.5, with texture coordinates 0 … 1) laid flat
// on the horizontal plane through Position, scaled by Scale() along its width and height, and turned by
// Angle radians about the vertical axis (counter-clockwise seen from above: angle 0 has the quad's
// top towards +Z). The shader calls the texture rectangle "_MainTex_UV" and the tint "_Color".
//
// Thirty-two bytes, because the fish renderer writes one for every visible fish each frame: position and
// angle as floats; the texture rectangle (w, h, x, y) and the size as half floats (exact for every
// rectangle of an atlas up to 2048 texels a side; sizes keep 11 significant bits); the tint as four
// 8-bit channels (red in the lowest byte), which is what the frame buffer keeps of it anyway.
struct QuadInstance {
    glm::vec3 Position{0.0f};
    float Angle = 0.0f;
    std::array<std::uint16_t, 4> UvHalves{0x3c00, 0x3c00, 0, 0};  // (1, 1, 0, 0): the whole texture
    std::array<std::uint16_t, 2> ScaleHalves{0x3c00, 0x3c00};     // (1, 1)
    std::uint32_t Rgba = 0xffffffffu;                             // opaque white

    glm::vec4 UvRect() const {
        return {FromHalf(UvHalves[0]), FromHalf(UvHalves[1]), FromHalf(UvHalves[2]), FromHalf(UvHalves[3])};
    }
    void SetUvRect(const glm::vec4& uv) {
        UvHalves = {ToHalf(uv.x), ToHalf(uv.y), ToHalf(uv.z), ToHalf(uv.w)};
    }
    glm::vec2 Scale() const { return {FromHalf(ScaleHalves[0]), FromHalf(ScaleHalves[1])}; }
    void SetScale(const glm::vec2& scale) { ScaleHalves = {ToHalf(scale.x), ToHalf(scale.y)}; }
    glm::vec4 Color() const { return UnpackColor(Rgba); }
    void SetColor(const glm::vec4& color) { Rgba = PackColor(color); }

    // A channel of the tint: clamped to 0 … 1 (a NaN to 0), times 255, rounded to the nearest, ties to
    // even (as the processor's float-to-integer conversion does, so the fill's vector code agrees).
    static std::uint32_t PackChannel(float c) {
        float x = c > 0.0f ? c : 0.0f;
        x = x < 1.0f ? x : 1.0f;
        return static_cast<std::uint32_t>(std::nearbyint(x * 255.0f));
    }
    static std::uint32_t PackColor(const glm::vec4& c) {
        return PackChannel(c.r) | PackChannel(c.g) << 8 | PackChannel(c.b) << 16 | PackChannel(c.a) << 24;
    }
    static glm::vec4 UnpackColor(std::uint32_t rgba) {
        const auto channel = [rgba](int i) { return static_cast<float>((rgba >> (8 * i)) & 0xffu) / 255.0f; };
        return {channel(0), channel(1), channel(2), channel(3)};
    }
};
static_assert(sizeof(QuadInstance) == 32, "the per-instance record is sent to the GPU for every fish");

// A corner of a sprite-batch quad; four per quad in the order bottom-left, bottom-right, top-right,
// top-left (two triangles 0-1-2 and 0-2-3).
struct BatchVertex {
    glm::vec3 Position{0.0f};
    glm::vec2 Uv{0.0f};
    glm::vec4 Color{1.0f};
};

}  // namespace shark
