#pragma once
// The plane geometry behind the globe's land test, on geographic points (x = latitude, y = longitude,
// degrees). GlobeControl offers these under its own name; GlobeLand's indexed test calls the same
// per-edge pieces, so both give the same answers to the last bit.

#include <limits>
#include <span>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace shark {

class GlobeGeometry {
public:
    // Distance below which a point counts as land even outside the polygon.
    static constexpr float LandMargin = 0.01f;

    // Point on a sphere of the radius; latitude 90 is +Y.
    static glm::vec3 LatLonToVector(float lat, float lon, float radius);

    // Closest point of the segment; a degenerate segment (length <= 0.000001) is not normalised.
    static glm::vec2 ProjectPointLine2D(const glm::vec2& point, const glm::vec2& lineStart,
                                        const glm::vec2& lineEnd);
    static float DistancePointLine2D(const glm::vec2& point, const glm::vec2& lineStart,
                                     const glm::vec2& lineEnd);
    // Over the edges (verts[i-1], verts[i]), the first running from the last vertex; +inf when empty.
    static float ClosestDistanceToPolygon(std::span<const glm::vec2> verts, const glm::vec2& point);
    // The projection onto the nearest edge (the earlier edge on a tie); the point itself when empty.
    static glm::vec2 IntersectWithPolygon(std::span<const glm::vec2> verts, const glm::vec2& point);
    // Within `margin` of an edge, or inside by the crossing test.
    static bool IsInsidePolygon(std::span<const glm::vec2> vertices, const glm::vec2& checkPoint,
                                float margin);
    // The crossing test on split coordinate arrays.
    static bool IsInsidePolygon(int nvert, const float* vertx, const float* verty, float testx, float testy);

    // Whether the edge from vertex j to vertex i flips the crossing test at (testx, testy).
    static bool EdgeFlips(float xi, float yi, float xj, float yj, float testx, float testy) {
        return ((testy >= yi && testy < yj) || (testy < yi && testy >= yj)) &&
               testx < xi + (testy - yi) * (xj - xi) / (yj - yi);
    }
};

}  // namespace shark
