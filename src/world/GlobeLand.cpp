/*
 * Finds the land polygon at a geographic point through an index of edges filed in longitude bins.
 * The constructor builds the index once and queries only read it. A query shifts the longitude by
 * whole turns into the range of the data, then scans the edges of a single bin for each shift it
 * tries. Polygons read from packed binary or from JSON end in the same constructor; the loader
 * prefers the packed form, falls back to the text and shares a successful result between callers.
 */
#include "world/GlobeLand.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "world/GlobeGeometry.h"

namespace shark {

namespace {

constexpr float BinWidth = 0.25f;
// Edges are filed and quickly rejected with twice the margin, far more than float rounding can move a
// computed distance, so the quick rejection never changes an answer.
constexpr float Pad = 2.0f * GlobeGeometry::LandMargin;

}  // namespace

GlobeLand::GlobeLand(std::vector<GlobePolygons> polygons) : _polygons(std::move(polygons)) {
    BuildIndex();
}

std::size_t GlobeLand::PointCount() const {
    std::size_t n = 0;
    for (const auto& p : _polygons) n += p.Points.size();
    return n;
}

// The edges of bin b end up in _edges from _binStart[b] up to, but not including, _binStart[b +
// 1]. They carry copies of their end points rather than pointers into _polygons.
void GlobeLand::BuildIndex() {
    _edges.clear();
    _binStart.assign(1, 0);
    float lonMin = std::numeric_limits<float>::infinity();
    float lonMax = -std::numeric_limits<float>::infinity();
    for (const auto& p : _polygons)
        for (const auto& v : p.Points) {
            lonMin = std::min(lonMin, v.y);
            lonMax = std::max(lonMax, v.y);
        }
    // With no points the two infinities stay crossed, and the single entry in _binStart then makes
    // FirstPolygonAt return -1.
    if (!(lonMin <= lonMax)) return;
    _origin = lonMin - Pad;
    // The extra bin keeps the padded end inside the index despite rounding. Longitudes 0 to 10
    // give 10.04 / 0.25 = 40.16, so 41 + 1 = 42 bins.
    const auto bins = static_cast<std::size_t>(std::ceil((lonMax + Pad - _origin) / BinWidth)) + 1;
    _end = _origin + static_cast<float>(bins) * BinWidth;
    _invBinWidth = 1.0f / BinWidth;

    auto binOf = [&](float lon) {
        const auto b = static_cast<long>(std::floor((lon - _origin) * _invBinWidth));
        return static_cast<std::size_t>(std::clamp<long>(b, 0, static_cast<long>(bins) - 1));
    };
    std::vector<std::vector<Edge>> byBin(bins);
    // Polygons are filed in order, so a bin holds the edges of one polygon as an unbroken run.
    // FirstPolygonAt depends on this to tell where one polygon ends and the next begins.
    for (std::size_t pi = 0; pi < _polygons.size(); ++pi) {
        const auto& pts = _polygons[pi].Points;
        const std::size_t n = pts.size();
        for (std::size_t i = 0; i < n; ++i) {
            Edge e{pts[i == 0 ? n - 1 : i - 1], pts[i], {}, {}, static_cast<std::uint32_t>(pi)};
            e.Min = glm::min(e.S, e.E);
            e.Max = glm::max(e.S, e.E);
            // An edge goes into every bin its padded longitudes touch, once per bin. A missing
            // copy would lose a crossing and a second one in the same bin would cancel it; either
            // could turn inside into outside.
            for (std::size_t b = binOf(e.Min.y - Pad), last = binOf(e.Max.y + Pad); b <= last; ++b)
                byBin[b].push_back(e);
        }
    }
    _binStart.resize(bins + 1);
    _binStart[0] = 0;
    for (std::size_t b = 0; b < bins; ++b) {
        _binStart[b + 1] = _binStart[b] + static_cast<std::uint32_t>(byBin[b].size());
        _edges.insert(_edges.end(), byBin[b].begin(), byBin[b].end());
    }
}

int GlobeLand::FirstPolygonAt(const glm::vec2& p) const {
    if (_binStart.size() < 2 || !(p.y >= _origin && p.y < _end)) return -1;
    const auto bin = static_cast<std::size_t>((p.y - _origin) * _invBinWidth);
    if (bin + 1 >= _binStart.size()) return -1;
    constexpr float margin = GlobeGeometry::LandMargin;
    long current = -1;
    bool inside = false;
    for (std::uint32_t k = _binStart[bin], end = _binStart[bin + 1]; k < end; ++k) {
        const Edge& e = _edges[k];
        // A new polygon index means the previous run is complete, and only then is its crossing
        // count final. Where several polygons cover the point, the one with the lowest index wins.
        if (static_cast<long>(e.Polygon) != current) {
            if (inside) return static_cast<int>(current);
            current = e.Polygon;
            inside = false;
        }
        if (p.x >= e.Min.x - Pad && p.x <= e.Max.x + Pad && p.y >= e.Min.y - Pad && p.y <= e.Max.y + Pad &&
            GlobeGeometry::DistancePointLine2D(p, e.S, e.E) < margin)
            return static_cast<int>(current);
        // The end point is passed first and the start second, the same order as in
        // GlobeGeometry::IsInsidePolygon, so both round alike.
        if (GlobeGeometry::EdgeFlips(e.E.x, e.E.y, e.S.x, e.S.y, p.x, p.y)) inside = !inside;
    }
    return inside ? static_cast<int>(current) : -1;
}

GlobeLand::Hit GlobeLand::Find(float lat, float lon) const {
    if (_edges.empty() || !std::isfinite(lat) || !std::isfinite(lon)) return {};
    // Whole turns, so the offset back to the game's longitude is exact.
    const float turns = std::floor((lon + 180.0f) / 360.0f);
    // Brings the longitude into -180 to 180: 190 is one turn on and becomes -170.
    const float base = -360.0f * turns;
    // Rings may be stored beyond that range, so the copies one turn either side are tried as well,
    // 190 and -530 in the same example. The offset returned is what must be added to the caller's
    // longitude to reach the ring.
    for (const float extra : {0.0f, 360.0f, -360.0f}) {
        const float offset = base + extra;
        const float y = (lon + base) + extra;
        if (!(y >= _origin && y < _end)) continue;
        if (const int polygon = FirstPolygonAt({lat, y}); polygon >= 0) return {polygon, offset};
    }
    return {};
}

// A non-null result can come with a non-empty error, when malformed rings were dropped and the
// rest kept. Test the pointer, not the text, to learn whether reading failed.
std::shared_ptr<const GlobeLand> GlobeLand::FromJson(const nlohmann::json& doc, std::string& error) {
    error.clear();
    const auto rings = doc.is_object() ? doc.find("rings") : doc.end();
    if (!doc.is_object() || rings == doc.end() || !rings->is_array()) {
        error = "no \"rings\" list";
        return nullptr;
    }
    std::vector<GlobePolygons> polygons;
    polygons.reserve(rings->size());
    int skipped = 0;
    for (const auto& ring : *rings) {
        GlobePolygons polygon;
        bool ok = ring.is_array();
        if (ok) polygon.Points.reserve(ring.size());
        for (std::size_t i = 0; ok && i < ring.size(); ++i) {
            const auto& pt = ring[i];
            ok = pt.is_array() && pt.size() == 2 && pt[0].is_number() && pt[1].is_number();
            if (ok) polygon.Points.emplace_back(pt[0].get<float>(), pt[1].get<float>());
            // ok is tested first because back() must not be called when no point was added.
            ok = ok && std::isfinite(polygon.Points.back().x) && std::isfinite(polygon.Points.back().y);
        }
        if (ok) {
            polygons.push_back(std::move(polygon));
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) error = Str(skipped, " malformed ring(s) skipped");
    return std::make_shared<const GlobeLand>(std::move(polygons));
}

namespace {

constexpr std::string_view LandMagic = "SHKLAND1";

void PutWord(std::string& out, std::uint32_t word) {
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>((word >> (8 * b)) & 0xffu));
}

// Reads the next little-endian word at `at`; false when the bytes run out.
bool GetWord(std::string_view bytes, std::size_t& at, std::uint32_t& word) {
    if (bytes.size() - at < 4) return false;
    word = 0;
    for (int b = 0; b < 4; ++b)
        word |=
            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(b)]))
            << (8 * b);
    at += 4;
    return true;
}

}  // namespace

// The magic comes first, then the ring count, then for each ring its point count and the raw float
// bits of each latitude and longitude. One ring of three points takes 8 + 4 + 4 + 24 = 40 bytes.
std::string GlobeLand::ToBinary(const std::vector<GlobePolygons>& polygons) {
    std::string out(LandMagic);
    PutWord(out, static_cast<std::uint32_t>(polygons.size()));
    for (const GlobePolygons& polygon : polygons) {
        PutWord(out, static_cast<std::uint32_t>(polygon.Points.size()));
        for (const glm::vec2& point : polygon.Points) {
            PutWord(out, std::bit_cast<std::uint32_t>(point.x));
            PutWord(out, std::bit_cast<std::uint32_t>(point.y));
        }
    }
    return out;
}

std::shared_ptr<const GlobeLand> GlobeLand::FromBinary(std::string_view bytes, std::string& error) {
    error.clear();
    if (bytes.substr(0, LandMagic.size()) != LandMagic) {
        error = "not a packed land file";
        return nullptr;
    }
    std::size_t at = LandMagic.size();
    std::uint32_t rings = 0;
    if (!GetWord(bytes, at, rings)) {
        error = "cut short";
        return nullptr;
    }
    std::vector<GlobePolygons> polygons(rings);
    for (GlobePolygons& polygon : polygons) {
        std::uint32_t points = 0;
        // Dividing the remaining bytes by the 8 that a point takes avoids a product that could
        // overflow a 32-bit size. It also guarantees the reads below, which is why their results
        // are not tested.
        if (!GetWord(bytes, at, points) || (bytes.size() - at) / 8 < points) {
            error = "cut short";
            return nullptr;
        }
        polygon.Points.resize(points);
        for (glm::vec2& point : polygon.Points) {
            std::uint32_t lat = 0;
            std::uint32_t lon = 0;
            GetWord(bytes, at, lat);
            GetWord(bytes, at, lon);
            point = {std::bit_cast<float>(lat), std::bit_cast<float>(lon)};
        }
    }
    if (at != bytes.size()) {
        error = "bytes after the last ring";
        return nullptr;
    }
    return std::make_shared<const GlobeLand>(std::move(polygons));
}

std::shared_ptr<const GlobeLand> GlobeLand::Load(std::string_view path) {
    // Parsed land is immutable and keyed by the file it came from, so it is kept for the whole process
    // like the component registrations: a test that brings up a globe again does not parse it again.
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<const GlobeLand>, std::less<>> parsed;
    static std::set<std::string, std::less<>> reported;
    std::lock_guard guard(lock);
    const auto packed = Resources::Find(path, {".bin"});
    const auto file = packed ? packed : Resources::Find(path, {".json"});
    // When a pack exists its path is the key even if the JSON ends up supplying the land, so later
    // calls find the result without trying the pack again.
    const std::string key = file ? file->string() : std::string(path);
    if (auto it = parsed.find(key); it != parsed.end()) return it->second;
    std::shared_ptr<const GlobeLand> land;
    std::string problem;
    if (!file) {
        problem = "not found";
    } else {
        if (packed) {
            if (auto bytes = ReadFile(*packed)) land = FromBinary(*bytes, problem);
            if (!land) {
                // The coastlines are still there as text: a broken pack costs the start its speed only.
                Log::Warning(Str("[globe] packed land \"", packed->string(),
                                 "\": ", problem.empty() ? "unreadable" : problem, "; reading the JSON"));
                problem.clear();
            }
        }
        if (!land) {
            if (auto doc = Resources::LoadJson(path)) {
                land = FromJson(*doc, problem);
            } else {
                problem = "unreadable";
            }
        }
    }
    if (!problem.empty() && reported.insert(key).second)
        Log::Warning(Str("[globe] land \"", path, "\": ", problem, land ? "" : "; the globe has no land"));
    // A failure is not stored, so the next call tries again, while the reported set keeps the
    // final warning from being repeated.
    if (land) parsed.emplace(key, land);
    return land;
}

}  // namespace shark
