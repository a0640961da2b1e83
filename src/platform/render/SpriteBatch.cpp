/*
 * Turns sprites into quads of four finished vertices when they are queued, then sorts and merges
 * them when flushed. Draw works out the corners and passes them to DrawQuad, which fills the queue
 * that Flush empties in part or in full.
 */
#include "platform/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>

namespace shark {

void SpriteBatch::Draw(const Sprite& s) {
    const float c = std::cos(s.Rotation), sn = std::sin(s.Rotation);
    // The pivot becomes the local origin, so the rotation turns about it. Size (14, 8) with pivot
    // (0.5, 0.5) spans (-7, -4) to (7, 4).
    const glm::vec2 lo = -s.Pivot * s.Size;
    const glm::vec2 hi = lo + s.Size;
    const std::array<glm::vec2, 4> local = {glm::vec2(lo.x, lo.y), glm::vec2(hi.x, lo.y),
                                            glm::vec2(hi.x, hi.y), glm::vec2(lo.x, hi.y)};
    std::array<glm::vec3, 4> corners;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 r(local[i].x * c - local[i].y * sn, local[i].x * sn + local[i].y * c);
        corners[i] = _plane == Plane::World ? s.Position + glm::vec3(r.x, 0.0f, r.y)
                                            : s.Position + glm::vec3(r.x, r.y, 0.0f);
    }
    DrawQuad(s.Texture, corners, s.UvRect, s.Color, s.SortingOrder);
}

void SpriteBatch::DrawQuad(TextureId texture, const std::array<glm::vec3, 4>& corners, const glm::vec4& uv,
                           const glm::vec4& color, int sortingOrder) {
    // Replaced before sorting, so plain quads group with those that name the white texture.
    if (!texture) texture = Textures::White();
    const std::array<glm::vec2, 4> uvs = {glm::vec2(uv.z, uv.w), glm::vec2(uv.z + uv.x, uv.w),
                                          glm::vec2(uv.z + uv.x, uv.w + uv.y), glm::vec2(uv.z, uv.w + uv.y)};
    Quad q{sortingOrder, texture, _seq++, {}};
    for (int i = 0; i < 4; ++i) q.Vertices[i] = {corners[i], uvs[i], color};
    _quads.push_back(q);
}

int SpriteBatch::Flush(IRenderBackend& backend, int belowOrder) {
    std::sort(_quads.begin(), _quads.end(), [](const Quad& a, const Quad& b) {
        if (a.Order != b.Order) return a.Order < b.Order;
        if (a.Texture != b.Texture) return a.Texture < b.Texture;
        // std::sort is not stable, so the sequence number keeps queue order within one texture.
        return a.Seq < b.Seq;
    });
    const auto end =
        std::find_if(_quads.begin(), _quads.end(), [&](const Quad& q) { return q.Order >= belowOrder; });
    int calls = 0;
    for (auto it = _quads.begin(); it != end;) {
        const TextureId texture = it->Texture;
        _run.clear();
        // A run may cross sorting orders: (0, A), (0, B), (1, B) takes two calls, not three.
        for (; it != end && it->Texture == texture; ++it)
            _run.insert(_run.end(), it->Vertices.begin(), it->Vertices.end());
        backend.DrawBatch(Textures::Resolve(texture, backend), _run);
        ++calls;
    }
    _quads.erase(_quads.begin(), end);
    return calls;
}

}  // namespace shark
