#pragma once
// The land of the globe and the fast land test.
//
// The rings are the Earth's coastlines in degrees (resources/geo/land.json, tools/geo/README.md). Their
// longitudes lie in one turn, -180 … 180, except where a ring is unwrapped across the antimeridian
// (eastern Siberia reaches a little past 180). The game's longitudes run on without bound as the voyage
// goes on, so the land repeats every 360 degrees: a query is brought into the data's turn, and near the
// seam the copy one turn over is tried as well, so a point within the margin of land on the other side
// of the seam still counts. Nothing is copied.
//
// The test gives exactly the answers of walking every polygon with GlobeGeometry::IsInsidePolygon: only
// edges that can matter are visited (those whose longitude span, widened by twice the margin, covers the
// query), and each is tested with the same float operations. The crossing parity does not depend on the
// order of the edges, and "within the margin of some edge" needs only the near ones.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "world/GlobePolygons.h"

namespace shark {

class GlobeLand {
public:
    // The polygon a point fell into, and how to get from the game's longitude to the data's.
    struct Hit {
        int Polygon = -1;
        // data longitude = game longitude + LongitudeOffset (a whole number of turns).
        float LongitudeOffset = 0.0f;
        explicit operator bool() const { return Polygon >= 0; }
    };

    GlobeLand() = default;
    explicit GlobeLand(std::vector<GlobePolygons> polygons);

    const std::vector<GlobePolygons>& Polygons() const { return _polygons; }
    std::size_t PointCount() const;

    // Whether the point lies in, or within GlobeGeometry::LandMargin of, any polygon, at any turn of
    // longitude.
    bool InsideLand(float lat, float lon) const { return static_cast<bool>(Find(lat, lon)); }
    // The first polygon (in order) that holds the point, at the first turn that has one.
    Hit Find(float lat, float lon) const;
    // The same without turning: the point in the data's own longitudes.
    int FirstPolygonAt(const glm::vec2& point) const;

    // The land file: {"rings": [[[lat, lon], ...], ...]}. Malformed rings are skipped with a message in
    // `error`; a document without rings gives nothing.
    static std::shared_ptr<const GlobeLand> FromJson(const nlohmann::json& doc, std::string& error);
    // The packed land file (resources/geo/land.bin, packed from land.json by `shark-tools land-pack`): the
    // eight bytes "SHKLAND1", a ring count, then each ring's point count and its points as (lat, lon)
    // float pairs, all little-endian. The same rings, bit for bit, read in a copy instead of parsed from
    // text, which is a third of the game scene's start. A file that is cut short or has the wrong magic
    // gives null and says why in `error`.
    static std::string ToBinary(const std::vector<GlobePolygons>& polygons);
    static std::shared_ptr<const GlobeLand> FromBinary(std::string_view bytes, std::string& error);
    // The land at a resource path ("geo/land"): the packed file when there is one, else the JSON; read
    // once per file and shared. A missing or broken file is logged once and gives null.
    static std::shared_ptr<const GlobeLand> Load(std::string_view path);

private:
    struct Edge {
        glm::vec2 S, E;  // from vertex i-1 to vertex i, as the polygon walk takes them
        glm::vec2 Min, Max;
        std::uint32_t Polygon;
    };
    void BuildIndex();

    std::vector<GlobePolygons> _polygons;
    float _origin = 0.0f;  // west edge of bin 0
    float _end = 0.0f;     // east edge of the last bin
    float _invBinWidth = 0.0f;
    std::vector<std::uint32_t> _binStart;  // bins + 1 offsets into _edges
    std::vector<Edge> _edges;              // by bin, then polygon, then edge
};

}  // namespace shark
