#pragma once
// The data that crosses from the game to a render back-end: texture handles, the per-instance record
// of instanced quads and the vertex of the sprite batch.
//
// Texture coordinates follow the usual engine convention: (0, 0) is the bottom-left corner of the
// image, so a rectangle (w, h, x, y) names its lower-left corner (x, y) and its size (w, h), all in
// 0 … 1 of the texture.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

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
// on the horizontal plane through Position, scaled by Scale along its width and height, and turned by
// Angle radians about the vertical axis (counter-clockwise seen from above: angle 0 has the quad's
// top towards +Z). The shader calls the last two records "_MainTex_UV" and "_Color".
struct QuadInstance {
    glm::vec3 Position{0.0f};
    float Angle = 0.0f;
    glm::vec4 UvRect{1.0f, 1.0f, 0.0f, 0.0f};  // (w, h, x, y)
    glm::vec4 Color{1.0f};
    glm::vec2 Scale{1.0f};
    glm::vec2 Reserved{0.0f};  // keeps the record a whole number of vec4s for the GPU
};
static_assert(sizeof(QuadInstance) <= 64, "the per-instance record is sent to the GPU for every fish");

// A corner of a sprite-batch quad; four per quad in the order bottom-left, bottom-right, top-right,
// top-left (two triangles 0-1-2 and 0-2-3).
struct BatchVertex {
    glm::vec3 Position{0.0f};
    glm::vec2 Uv{0.0f};
    glm::vec4 Color{1.0f};
};

}  // namespace shark
