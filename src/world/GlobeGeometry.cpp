/*
 * Brings latitudes beyond the poles back onto the globe, turns geographic points into sphere
 * positions, and measures points against polygon rings. The ring functions build on one another:
 * projection onto a segment gives a distance, the smallest distance decides the margin test, and a
 * crossing count settles the rest. They keep no state, and a ring is closed by the loops
 * themselves, so its last vertex need not repeat the first.
 */
#include "world/GlobeGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

namespace shark {

GlobeGeometry::PoleCrossing GlobeGeometry::CrossPoles(float lat, float lon) {
    PoleCrossing c;
    if (!std::isfinite(lat) || (lat <= 90.0f && lat >= -90.0f)) return c;
    // Over one pole and back over the other is a whole way round onto the same meridian: take those
    // off first, which leaves at most one pole to mirror at.
    const float wayRound = -360.0f * std::round(lat / 360.0f);
    // The rest lies within -180 to 180. For latitude 350 it is -10, no pole is left to mirror at,
    // and the longitude stays as it is.
    const float rest = lat + wayRound;
    if (rest <= 90.0f && rest >= -90.0f) {
        c.LatitudeOffset = wayRound;
        return c;
    }
    const float pole = rest > 90.0f ? 90.0f : -90.0f;
    c.LatitudeSign = -1.0f;
    // Mirroring gives 2 * pole - rest, written as a sign and an offset on the original latitude.
    // For 460, wayRound is -360, rest is 100 and the offset is 540, so the globe latitude is -460
    // + 540 = 80.
    c.LatitudeOffset = 2.0f * pole - wayRound;
    c.LongitudeTurn = lon > 360.0f ? -180.0f : 180.0f;
    return c;
}

glm::vec3 GlobeGeometry::LatLonToVector(float lat, float lon, float radius) {
    // Just below pi/2, as the globe model was built with; pi is the single-precision value.
    constexpr float Pi = 3.1415927f;
    // The angle from the +Y axis, negative south of the pole; its sine is negative too, so
    // latitude 0, longitude 0 lands on -X.
    const float a = lat * Pi / 180.0f - 1.5707958f;
    const float b = lon * Pi / 180.0f;
    return {radius * std::sin(a) * std::cos(b), radius * std::cos(a), radius * std::sin(a) * std::sin(b)};
}

glm::vec2 GlobeGeometry::ProjectPointLine2D(const glm::vec2& point, const glm::vec2& lineStart,
                                            const glm::vec2& lineEnd) {
    glm::vec2 v = lineEnd - lineStart;
    const float length = glm::length(v);
    if (length > 0.000001f) v /= length;
    // Clamping keeps the result on the segment: from (0, 0) to (10, 0), the point (12, 3) has t =
    // 12, cut to 10, and yields the end point. On a segment too short to normalise, the result
    // stays practically at its start.
    const float t = std::clamp(glm::dot(point - lineStart, v), 0.0f, length);
    return lineStart + v * t;
}

float GlobeGeometry::DistancePointLine2D(const glm::vec2& point, const glm::vec2& lineStart,
                                         const glm::vec2& lineEnd) {
    return glm::length(ProjectPointLine2D(point, lineStart, lineEnd) - point);
}

float GlobeGeometry::ClosestDistanceToPolygon(std::span<const glm::vec2> verts, const glm::vec2& point) {
    float best = std::numeric_limits<float>::infinity();
    const std::size_t n = verts.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2& s = verts[i == 0 ? n - 1 : i - 1];
        best = std::min(best, DistancePointLine2D(point, s, verts[i]));
    }
    return best;
}

glm::vec2 GlobeGeometry::IntersectWithPolygon(std::span<const glm::vec2> verts, const glm::vec2& point) {
    glm::vec2 best = point;
    float bestDistance = std::numeric_limits<float>::infinity();
    const std::size_t n = verts.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 q = ProjectPointLine2D(point, verts[i == 0 ? n - 1 : i - 1], verts[i]);
        const float d = glm::length(q - point);
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

bool GlobeGeometry::IsInsidePolygon(std::span<const glm::vec2> vertices, const glm::vec2& checkPoint,
                                    float margin) {
    if (ClosestDistanceToPolygon(vertices, checkPoint) < margin) return true;
    std::vector<float> vertx(vertices.size());
    std::vector<float> verty(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertx[i] = vertices[i].x;
        verty[i] = vertices[i].y;
    }
    return IsInsidePolygon(static_cast<int>(vertices.size()), vertx.data(), verty.data(), checkPoint.x,
                           checkPoint.y);
}

bool GlobeGeometry::IsInsidePolygon(int nvert, const float* vertx, const float* verty, float testx,
                                    float testy) {
    bool inside = false;
    // j trails i by one and starts at the last vertex, so the closing edge is counted. An odd
    // number of flips means inside, whichever way round the ring is listed.
    for (int i = 0, j = nvert - 1; i < nvert; j = i++)
        if (EdgeFlips(vertx[i], verty[i], vertx[j], verty[j], testx, testy)) inside = !inside;
    return inside;
}

}  // namespace shark
