#pragma once
// Textured quads collected during a frame and drawn in sorting order. Quads of one sorting order are
// grouped by texture (then kept in the order they came), so consecutive quads that share a texture go
// to the back-end as one call. Lower sorting orders are drawn first; later draws cover earlier ones.
//
// A world batch lays its sprites flat on a horizontal plane (seen from above: X right, Z up); a screen
// batch lays them in the X–Y plane of screen pixels. Both take arbitrary corners too, for sprites that
// follow a full transform.

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/Textures.h"

namespace shark {

struct Sprite {
    TextureId Texture = 0;  // 0: plain white (colour only)
    glm::vec3 Position{0.0f};
    float Rotation = 0.0f;  // radians, counter-clockwise as seen
    glm::vec2 Size{1.0f};   // world units (or pixels for a screen batch)
    glm::vec2 Pivot{0.5f};  // 0 … 1 over the quad; (0.5, 0.5) turns and places it by its centre
    glm::vec4 UvRect{1.0f, 1.0f, 0.0f, 0.0f};  // (w, h, x, y) in the texture
    glm::vec4 Color{1.0f};
    int SortingOrder = 0;
};

class SpriteBatch {
public:
    enum class Plane { World, Screen };

    explicit SpriteBatch(Plane plane = Plane::World) : _plane(plane) {}

    void Draw(const Sprite& sprite);
    // A quad by its corners: bottom-left, bottom-right, top-right, top-left.
    void DrawQuad(TextureId texture, const std::array<glm::vec3, 4>& corners, const glm::vec4& uvRect,
                  const glm::vec4& color, int sortingOrder);

    // Draws, in order, the queued quads whose sorting order is below `belowOrder` and drops them; the
    // rest stay queued for a later flush. Returns the number of back-end calls.
    int Flush(IRenderBackend& backend, int belowOrder = INT_MAX);

    std::size_t QuadCount() const { return _quads.size(); }
    void Clear() { _quads.clear(); }

private:
    struct Quad {
        int Order;
        TextureId Texture;
        std::uint64_t Seq;
        std::array<BatchVertex, 4> Vertices;
    };

    Plane _plane;
    std::vector<Quad> _quads;
    std::vector<BatchVertex> _run;  // reused between flushes
    std::uint64_t _seq = 0;
};

}  // namespace shark
