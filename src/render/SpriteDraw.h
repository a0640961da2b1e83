#pragma once
// The part of a fish's Sprite_Data the renderer reads every frame, already in the form its instance
// record carries: the frame's rectangle as half floats, the tint packed to 8 bits a channel, and the
// size in x and y (kept as floats: the global Scale multiplies it before it is rounded to halves). Twenty
// bytes a fish against Sprite_Data's seventy-two, so the fill over the visible fish reads a quarter of
// the memory.
//
// Sprite_Data keeps the values as authored and set (the game reads them back); whatever writes its uv,
// color or scale writes the same values here, through these setters, on the entities that have one.
// Entities without one are not drawn.

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/HalfFloat.h"
#include "platform/render/RenderTypes.h"
#include "render/Sprite_Data.h"

namespace shark {

struct SpriteDraw {
    // (width, height, x, y) as QuadInstance::SetUvRect rounds them.
    std::array<std::uint16_t, 4> UvHalves{0, 0, 0, 0};
    // Sprite_Data's scale x and y.
    glm::vec2 Size{0.0f};
    // The tint as QuadInstance::PackColor packs it.
    std::uint32_t Rgba = 0;

    void SetUv(const glm::vec4& uv) { UvHalves = {ToHalf(uv.x), ToHalf(uv.y), ToHalf(uv.z), ToHalf(uv.w)}; }
    void SetScale(const glm::vec3& scale) { Size = glm::vec2(scale.x, scale.y); }
    void SetColor(const glm::vec4& color) { Rgba = QuadInstance::PackColor(color); }
    // Only the alpha channel, as a fade that leaves the colour alone.
    void SetAlpha(float alpha) { Rgba = (Rgba & 0x00ffffffu) | QuadInstance::PackChannel(alpha) << 24; }

    static SpriteDraw Of(const Sprite_Data& sprite) {
        SpriteDraw draw;
        draw.SetUv(sprite.uv);
        draw.SetScale(sprite.scale);
        draw.SetColor(sprite.color);
        return draw;
    }
};

}  // namespace shark
