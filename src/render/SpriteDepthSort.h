#pragma once
// Sorts the visible fish by depth key each frame: a least-significant-digit radix sort (11, 11 and 10
// bits) over (key, index) pairs. Three linear passes instead of a comparison sort's n log n, and passes
// whose digit is the same for every pair are skipped. The pairs' own buffer and the scratch buffer keep
// their capacity, so a warmed-up sort allocates nothing.

#include <array>
#include <cstdint>
#include <span>

#include "render/ScratchArray.h"

namespace shark {

struct DepthSortItem {
    std::uint32_t Key;    // PositionComparer::SortKey of the order value
    std::uint32_t Index;  // what the key belongs to
};

class SpriteDepthSort {
public:
    static constexpr int DigitCount = 3;
    static constexpr int Buckets = 2048;
    // Per digit, how many keys have each digit value.
    using Histograms = std::array<std::array<std::uint32_t, Buckets>, DigitCount>;

    // For callers that touch every item anyway: counting there saves the sort a pass over the items.
    static void Count(Histograms& histograms, std::uint32_t key) {
        ++histograms[0][key & 0x7ffu];
        ++histograms[1][(key >> 11) & 0x7ffu];
        ++histograms[2][key >> 22];
    }

    // Ascending by Key; equal keys keep their relative order (the sort is stable).
    void Sort(std::span<DepthSortItem> items);
    // The same with the items' histograms already counted; they are used up.
    void Sort(std::span<DepthSortItem> items, Histograms& histograms);

private:
    ScratchArray<DepthSortItem> _scratch;
    Histograms _histograms{};
};

}  // namespace shark
