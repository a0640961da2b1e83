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

    // How a point of the shark's plane lies on the globe once its latitude has run past a pole: it comes
    // back down the far side (91 is 89, -91 is -89) with the longitude turned half round (back by 180
    // beyond 360, else on by 180). Both directions are kept, so a point found on the globe (a coast to
    // pull towards) can be put back into the plane the shark swims in. Within [-90, 90] it changes
    // nothing, and a latitude that went all the way round through both poles is back where it started.
    struct PoleCrossing {
        float LatitudeSign = 1.0f;
        float LatitudeOffset = 0.0f;
        float LongitudeTurn = 0.0f;

        // (latitude, longitude) of the plane to the globe's.
        glm::vec2 ToGlobe(const glm::vec2& plane) const {
            return {LatitudeSign * plane.x + LatitudeOffset, plane.y + LongitudeTurn};
        }
        // And back.
        glm::vec2 ToPlane(const glm::vec2& globe) const {
            return {LatitudeSign * (globe.x - LatitudeOffset), globe.y - LongitudeTurn};
        }
    };
    static PoleCrossing CrossPoles(float lat, float lon);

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
