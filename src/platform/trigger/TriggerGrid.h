#pragma once
// Broadphase for trigger spheres: a uniform grid hashed into a flat bucket table, rebuilt every step.
//
// The grid has columns over the sea plane (X and Z) and no layers: everything in the game lives close to
// Y = 0, so layering would only write every sphere into two cells instead of one. Height still counts in
// the exact test; spheres stacked in one column merely cost more comparisons.
//
// The cell edge follows the typical sphere (four times the median radius), so an ordinary sphere covers a
// handful of cells. A sphere much bigger than a cell would have to be written into a great many cells,
// so it is kept aside and tested against every other sphere instead; there are only ever a few of those
// (sea areas, landmarks). A pair that shares several cells is reported only from the cell holding the
// low corner of the overlap of the two boxes, so every pair comes out once without a "seen" set.
//
// All buffers are kept between calls; once they have grown to the largest frame seen, a step allocates
// nothing.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace shark {

class TriggerGrid {
public:
    // One sphere taking part in a step. Slot is the caller's index for the sphere; pairs are reported by
    // slot. Spheres with the same Owner never pair.
    struct Proxy {
        glm::vec3 Center{0.0f};
        float Radius = 0.0f;
        std::uint64_t Owner = 0;
        std::uint32_t Slot = 0;
    };

    // A sphere counts as big, and skips the grid, when its diameter spans more than this many cells.
    static constexpr float BigSphereCells = 4.0f;

    // Appends the key of every overlapping pair to `pairs` (see PairKey), in no particular order.
    // Overlap means the distance between the centres is at most the sum of the radii: touching counts.
    // Proxies with a negative or non-finite radius or centre never overlap anything.
    void FindPairs(std::span<const Proxy> proxies, std::vector<std::uint64_t>& pairs);

    // Lower slot in the high half, so sorting keys sorts pairs by (lower slot, higher slot).
    static std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
        if (a > b) std::swap(a, b);
        return (static_cast<std::uint64_t>(a) << 32) | b;
    }
    static std::uint32_t KeyLow(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
    static std::uint32_t KeyHigh(std::uint64_t key) { return static_cast<std::uint32_t>(key & 0xffffffffu); }

    // Cell edge chosen by the last FindPairs (0 before the first), and how many spheres it kept out of the
    // grid as big; for diagnostics and tests.
    float CellSize() const { return _cellSize; }
    std::size_t BigCount() const { return _big.size(); }

private:
    struct Cell {
        std::int32_t X, Z;
        bool operator==(const Cell&) const = default;
    };
    struct Entry {
        Cell At;
        std::uint32_t Proxy;
    };
    // A proxy's box, kept so the low corner used to pick the reporting cell is computed only once.
    struct Box {
        glm::vec3 Min, Max;
        Cell Lo, Hi;
    };

    Cell CellOf(const glm::vec3& p) const;
    std::uint32_t BucketOf(const Cell& c) const;
    float ChooseCellSize(std::span<const Proxy> proxies);

    float _cellSize = 0.0f;
    float _invCellSize = 0.0f;
    std::uint32_t _bucketMask = 0;

    std::vector<float> _radii;                // scratch for the median
    std::vector<std::uint32_t> _valid;        // proxies that take part
    std::vector<Box> _boxes;                  // by proxy index
    std::vector<std::uint32_t> _big;          // proxies kept out of the grid
    std::vector<std::uint8_t> _isBig;         // by proxy index
    std::vector<std::uint32_t> _bucketStart;  // counting sort of entries into buckets
    std::vector<Entry> _scratch;              // entries in gathering order
    std::vector<std::uint32_t> _scratchBucket;
    std::vector<Entry> _entries;  // entries grouped by bucket
};

}  // namespace shark
