#include "platform/trigger/TriggerGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace shark {

namespace {

// Below this a cell would be so small that the world spans more cells than the hash spreads well.
constexpr float MinCellSize = 0.01f;
// Cell edge over the median radius. Wider cells mean fewer cells per sphere and so less sorting, but more
// spheres to compare inside each cell; four balances the two for both sparse and crowded seas.
constexpr float CellPerRadius = 4.0f;
// Cell coordinates are clamped here so far-away or huge spheres cannot overflow the integer maths; they
// all fall into the border cells and are still tested exactly.
constexpr float MaxCellCoord = 1073741824.0f;  // 2^30

bool IsUsable(const TriggerGrid::Proxy& p) {
    return std::isfinite(p.Radius) && p.Radius >= 0.0f && std::isfinite(p.Center.x) &&
           std::isfinite(p.Center.y) && std::isfinite(p.Center.z);
}

bool SpheresOverlap(const TriggerGrid::Proxy& a, const TriggerGrid::Proxy& b) {
    const glm::vec3 d = a.Center - b.Center;
    const float reach = a.Radius + b.Radius;
    return glm::dot(d, d) <= reach * reach;
}

}  // namespace

TriggerGrid::Cell TriggerGrid::CellOf(const glm::vec3& p) const {
    auto axis = [this](float v) {
        const float c = std::clamp(v * _invCellSize, -MaxCellCoord, MaxCellCoord);
        // Floor by hand: without SSE4.1 std::floor is a library call, and this runs for every sphere.
        const auto i = static_cast<std::int32_t>(c);
        return c < static_cast<float>(i) ? i - 1 : i;
    };
    return {axis(p.x), axis(p.z)};
}

std::uint32_t TriggerGrid::BucketOf(const Cell& c) const {
    const std::uint32_t h =
        static_cast<std::uint32_t>(c.X) * 73856093u ^ static_cast<std::uint32_t>(c.Z) * 83492791u;
    // Mix the high bits down; the mask only keeps the low ones.
    return (h ^ (h >> 15)) & _bucketMask;
}

float TriggerGrid::ChooseCellSize(std::span<const Proxy> proxies) {
    // An even sample is as good as all of them for picking a typical size, and keeps this step cheap.
    constexpr std::size_t MaxSample = 1024;
    const std::size_t stride = _valid.size() / MaxSample + 1;
    _radii.clear();
    for (std::size_t k = 0; k < _valid.size(); k += stride) _radii.push_back(proxies[_valid[k]].Radius);
    if (_radii.empty()) return 1.0f;
    auto mid = _radii.begin() + static_cast<std::ptrdiff_t>(_radii.size() / 2);
    std::nth_element(_radii.begin(), mid, _radii.end());
    return std::max(CellPerRadius * *mid, MinCellSize);
}

void TriggerGrid::FindPairs(std::span<const Proxy> proxies, std::vector<std::uint64_t>& pairs) {
    _valid.clear();
    for (std::uint32_t i = 0; i < proxies.size(); ++i) {
        if (IsUsable(proxies[i])) _valid.push_back(i);
    }
    _cellSize = ChooseCellSize(proxies);
    _invCellSize = 1.0f / _cellSize;

    _boxes.resize(proxies.size());
    _isBig.assign(proxies.size(), 0);
    _big.clear();
    _entries.clear();
    for (std::uint32_t i : _valid) {
        const Proxy& p = proxies[i];
        // A few rounding steps wider than the sphere, so rounding in centre +- radius cannot leave two
        // touching spheres without a shared cell.
        const glm::vec3 extent = p.Radius + (glm::abs(p.Center) + p.Radius) * 5e-7f;
        _boxes[i].Min = p.Center - extent;
        _boxes[i].Max = p.Center + extent;
        // Far from the origin that margin alone can span many cells; such spheres go the big way too.
        const Cell lo = _boxes[i].Lo = CellOf(_boxes[i].Min);
        const Cell hi = _boxes[i].Hi = CellOf(_boxes[i].Max);
        const std::int64_t widest = std::max(std::int64_t(hi.X) - lo.X, std::int64_t(hi.Z) - lo.Z);
        if (2.0f * p.Radius > BigSphereCells * _cellSize || widest > std::int64_t(BigSphereCells) + 1) {
            _isBig[i] = 1;
            _big.push_back(i);
        }
    }

    // Grid entries: one per (sphere, covered cell), gathered first and then counting-sorted by bucket.
    std::size_t entryCount = 0;
    for (std::uint32_t i : _valid) {
        if (_isBig[i]) continue;
        const Cell lo = _boxes[i].Lo;
        const Cell hi = _boxes[i].Hi;
        entryCount += static_cast<std::size_t>(hi.X - lo.X + 1) * static_cast<std::size_t>(hi.Z - lo.Z + 1);
    }
    const std::uint32_t bucketCount =
        std::bit_ceil(static_cast<std::uint32_t>(std::max<std::size_t>(64, entryCount)));
    _bucketMask = bucketCount - 1;
    _bucketStart.assign(bucketCount + 1, 0);
    _scratch.resize(entryCount);
    _scratchBucket.resize(entryCount);

    std::size_t n = 0;
    for (std::uint32_t i : _valid) {
        if (_isBig[i]) continue;
        const Cell lo = _boxes[i].Lo;
        const Cell hi = _boxes[i].Hi;
        for (std::int32_t z = lo.Z; z <= hi.Z; ++z) {
            for (std::int32_t x = lo.X; x <= hi.X; ++x) {
                const Cell c{x, z};
                const std::uint32_t bucket = BucketOf(c);
                _scratch[n] = {c, i};
                _scratchBucket[n++] = bucket;
                ++_bucketStart[bucket];
            }
        }
    }
    // Prefix sums give each bucket's end; filling from the back turns them into starts.
    std::uint32_t running = 0;
    for (std::uint32_t b = 0; b < bucketCount; ++b) {
        running += _bucketStart[b];
        _bucketStart[b] = running;
    }
    _bucketStart[bucketCount] = running;
    _entries.resize(entryCount);
    for (std::size_t k = entryCount; k-- > 0;) {
        _entries[--_bucketStart[_scratchBucket[k]]] = _scratch[k];
    }

    for (std::uint32_t b = 0; b < bucketCount; ++b) {
        const std::uint32_t begin = _bucketStart[b];
        const std::uint32_t end = _bucketStart[b + 1];
        if (end - begin < 2) continue;
        for (std::uint32_t u = begin; u + 1 < end; ++u) {
            const Entry& eu = _entries[u];
            const Proxy& pu = proxies[eu.Proxy];
            const Box& bu = _boxes[eu.Proxy];
            for (std::uint32_t v = u + 1; v < end; ++v) {
                const Entry& ev = _entries[v];
                // Different cells can share a bucket, and a sphere never pairs with itself.
                if (!(ev.At == eu.At) || ev.Proxy == eu.Proxy) continue;
                const Proxy& pv = proxies[ev.Proxy];
                if (pu.Owner == pv.Owner) continue;
                const Box& bv = _boxes[ev.Proxy];
                if (bu.Max.x < bv.Min.x || bv.Max.x < bu.Min.x || bu.Max.y < bv.Min.y ||
                    bv.Max.y < bu.Min.y || bu.Max.z < bv.Min.z || bv.Max.z < bu.Min.z) {
                    continue;
                }
                // Only the cell holding the low corner of the boxes' overlap reports the pair. Cell
                // coordinates grow with position, so that cell is the larger of the two low cells.
                const Cell low{std::max(bu.Lo.X, bv.Lo.X), std::max(bu.Lo.Z, bv.Lo.Z)};
                if (!(low == eu.At)) continue;
                if (SpheresOverlap(pu, pv)) pairs.push_back(PairKey(pu.Slot, pv.Slot));
            }
        }
    }

    // Big spheres against everything; among themselves each pair is tested from the earlier one only.
    for (std::size_t bi = 0; bi < _big.size(); ++bi) {
        const Proxy& pb = proxies[_big[bi]];
        for (std::uint32_t j : _valid) {
            if (j == _big[bi]) continue;
            if (_isBig[j] && j < _big[bi]) continue;
            const Proxy& pj = proxies[j];
            if (pb.Owner == pj.Owner) continue;
            if (SpheresOverlap(pb, pj)) pairs.push_back(PairKey(pb.Slot, pj.Slot));
        }
    }
}

}  // namespace shark
