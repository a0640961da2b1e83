#include "render/SpriteDepthSort.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace shark {

namespace {

constexpr int DigitCount = SpriteDepthSort::DigitCount;
constexpr std::array<int, DigitCount> Shift = {0, 11, 22};
constexpr std::array<std::uint32_t, DigitCount> Mask = {0x7ffu, 0x7ffu, 0x3ffu};

// Below this an insertion sort beats clearing and summing three histograms.
constexpr std::size_t SmallSort = 64;

// Stable, and unlike std::stable_sort it never asks for a temporary buffer.
void ComparisonSort(std::span<DepthSortItem> items) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        const DepthSortItem item = items[i];
        std::size_t j = i;
        for (; j > 0 && items[j - 1].Key > item.Key; --j) items[j] = items[j - 1];
        items[j] = item;
    }
}

}  // namespace

void SpriteDepthSort::Sort(std::span<DepthSortItem> items) {
    if (items.size() <= SmallSort) {
        ComparisonSort(items);
        return;
    }
    for (auto& h : _histograms) h.fill(0);
    for (const DepthSortItem& item : items) Count(_histograms, item.Key);
    Sort(items, _histograms);
}

void SpriteDepthSort::Sort(std::span<DepthSortItem> items, Histograms& counts) {
    const std::size_t n = items.size();
    if (n < 2) return;
    if (n <= SmallSort) {
        ComparisonSort(items);
        return;
    }

    _scratch.Resize(n);
    DepthSortItem* from = items.data();
    DepthSortItem* to = _scratch.Data();
    for (int d = 0; d < DigitCount; ++d) {
        std::array<std::uint32_t, Buckets>& count = counts[static_cast<std::size_t>(d)];
        const std::uint32_t first = count[(from[0].Key >> Shift[d]) & Mask[d]];
        if (first == n) continue;  // one bucket holds everything: this digit orders nothing

        std::uint32_t sum = 0;
        for (std::uint32_t& c : count) {
            const std::uint32_t here = c;
            c = sum;
            sum += here;
        }
        const int shift = Shift[d];
        const std::uint32_t mask = Mask[d];
        for (std::size_t i = 0; i < n; ++i) {
            const DepthSortItem item = from[i];
            to[count[(item.Key >> shift) & mask]++] = item;
        }
        std::swap(from, to);
    }
    if (from != items.data()) std::memcpy(items.data(), from, n * sizeof(DepthSortItem));
}

}  // namespace shark
