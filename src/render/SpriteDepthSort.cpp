/*
 * Turns the caller's digit counts into bucket start places, then scatters the keys one digit at a
 * time from lowest to highest. The first pass reads the keys through the spans, passes in between
 * move items that carry their key index, and the last writes ranks instead of sorted data. Each
 * pass advances its histogram as it places keys, so the counts must match the spans' keys exactly
 * and be made afresh for every call.
 */
#include "render/SpriteDepthSort.h"

#include <algorithm>
#include <array>

namespace shark {

namespace {

constexpr int DigitCount = SpriteDepthSort::DigitCount;
// Shifts and masks must split the key as SpriteDepthSort::Count does, because its histograms are
// indexed with these digits.
constexpr std::array<int, DigitCount> Shift = {0, 11, 22};
constexpr std::array<std::uint32_t, DigitCount> Mask = {0x7ffu, 0x7ffu, 0x3ffu};

// The passes of Rank, one instantiation per digit so that the shift and mask are constants.
template <int Shift, std::uint32_t Mask>
void SpansToItems(const std::uint32_t* keys, std::span<const SpriteDepthSort::KeySpan> spans,
                  std::uint32_t* count, DepthSortItem* to) {
    for (const SpriteDepthSort::KeySpan& span : spans) {
        const std::uint32_t end = span.First + span.Count;
        for (std::uint32_t i = span.First; i < end; ++i) {
            const std::uint32_t key = keys[i];
            // The bucket's entry is its next free place. Advancing it in reading order keeps equal
            // digits in their earlier order, which is what lets a later pass preserve the work of
            // this one.
            to[count[(key >> Shift) & Mask]++] = {key, i};
        }
    }
}

// Serves the case where a single digit orders the keys: places go straight to rank and no items
// are stored.
template <int Shift, std::uint32_t Mask>
void SpansToRank(const std::uint32_t* keys, std::span<const SpriteDepthSort::KeySpan> spans,
                 std::uint32_t* count, std::uint32_t* rank) {
    for (const SpriteDepthSort::KeySpan& span : spans) {
        const std::uint32_t end = span.First + span.Count;
        for (std::uint32_t i = span.First; i < end; ++i) rank[i] = count[(keys[i] >> Shift) & Mask]++;
    }
}

template <int Shift, std::uint32_t Mask>
void ItemsToItems(const DepthSortItem* from, std::uint32_t n, std::uint32_t* count, DepthSortItem* to) {
    for (std::uint32_t i = 0; i < n; ++i) {
        const DepthSortItem item = from[i];
        to[count[(item.Key >> Shift) & Mask]++] = item;
    }
}

template <int Shift, std::uint32_t Mask>
void ItemsToRank(const DepthSortItem* from, std::uint32_t n, std::uint32_t* count, std::uint32_t* rank) {
    for (std::uint32_t i = 0; i < n; ++i) {
        const DepthSortItem item = from[i];
        // Index still names the key's original slot, however often the item has moved.
        rank[item.Index] = count[(item.Key >> Shift) & Mask]++;
    }
}

// The last two passes when all three digits order something and every index fits in 22 bits: the
// middle pass keeps only the top digit and the index, in one word, which halves what the last pass
// reads and what the frame's buffers hold.
constexpr int PackedIndexShift = 32 - 22;
// The top digit needs 10 bits, which leaves indices 0 to 4194303.
constexpr std::uint32_t PackedIndexLimit = 1u << 22;

// Top digit 5 with index 3 packs to 3 * 1024 + 5 = 3077; PackedToRank gets 5 back from the low 10
// bits and 3 from the rest.
void ItemsToPacked(const DepthSortItem* from, std::uint32_t n, std::uint32_t* count, std::uint32_t* to) {
    for (std::uint32_t i = 0; i < n; ++i) {
        const DepthSortItem item = from[i];
        to[count[(item.Key >> Shift[1]) & Mask[1]]++] =
            (item.Key >> Shift[2]) | (item.Index << PackedIndexShift);
    }
}

void PackedToRank(const std::uint32_t* from, std::uint32_t n, std::uint32_t* count, std::uint32_t* rank) {
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t packed = from[i];
        rank[packed >> PackedIndexShift] = count[packed & Mask[2]]++;
    }
}

// Calls pass.template operator()<Shift, Mask>() for digit d.
template <typename Pass>
void ForDigit(int d, Pass&& pass) {
    static_assert(DigitCount == 3);
    switch (d) {
        case 0:
            pass.template operator()<Shift[0], Mask[0]>();
            break;
        case 1:
            pass.template operator()<Shift[1], Mask[1]>();
            break;
        default:
            pass.template operator()<Shift[2], Mask[2]>();
            break;
    }
}

}  // namespace

void SpriteDepthSort::Rank(const std::uint32_t* keys, std::span<const KeySpan> spans, Histograms& counts,
                           std::uint32_t* rank) {
    std::uint32_t n = 0;
    std::uint32_t firstKey = 0;
    for (const KeySpan& span : spans) {
        // Taken from the first span that has keys, since an empty span's First need not point at
        // one.
        if (n == 0 && span.Count > 0) firstKey = keys[span.First];
        n += span.Count;
    }
    if (n == 0) return;

    // The digits that order anything, each histogram turned into its buckets' first places.
    int active[DigitCount];
    int passes = 0;
    for (int d = 0; d < DigitCount; ++d) {
        std::array<std::uint32_t, Buckets>& count = counts[static_cast<std::size_t>(d)];
        // If the first key's bucket holds all n keys, the digit is the same everywhere and one
        // lookup proves it.
        if (count[(firstKey >> Shift[d]) & Mask[d]] == n) continue;
        std::uint32_t sum = 0;
        // Running sum that excludes the current bucket: counts 2, 0, 3 become start places 0, 2,
        // 2.
        for (std::uint32_t& c : count) {
            const std::uint32_t here = c;
            c = sum;
            sum += here;
        }
        active[passes++] = d;
    }
    if (passes == 0) {
        // Every key the same: the input order is the order.
        std::uint32_t place = 0;
        for (const KeySpan& span : spans) {
            for (std::uint32_t i = span.First; i < span.First + span.Count; ++i) rank[i] = place++;
        }
        return;
    }

    std::uint32_t* count = counts[static_cast<std::size_t>(active[0])].data();
    if (passes == 1) {
        ForDigit(active[0], [&]<int S, std::uint32_t M>() { SpansToRank<S, M>(keys, spans, count, rank); });
        return;
    }
    _scratch.Resize(n);
    DepthSortItem* to = _scratch.Data();
    ForDigit(active[0], [&]<int S, std::uint32_t M>() { SpansToItems<S, M>(keys, spans, count, to); });
    const DepthSortItem* from = to;
    std::uint32_t end = 0;
    // One past the highest key index, which can exceed n because spans may leave gaps: a lone span
    // {100, 5} has n = 5 but end = 105.
    for (const KeySpan& span : spans) end = std::max(end, span.First + span.Count);
    // Three active digits are necessarily 0, 1 and 2, so histograms 1 and 2 already hold start
    // places and can be named directly.
    if (passes == DigitCount && end <= PackedIndexLimit) {
        _packed.Resize(n);
        ItemsToPacked(from, n, counts[1].data(), _packed.Data());
        PackedToRank(_packed.Data(), n, counts[2].data(), rank);
        return;
    }
    // Two active digits go straight to ItemsToRank; the middle pass runs just for three digits
    // with indices too large to pack.
    for (int p = 1; p < passes; ++p) {
        count = counts[static_cast<std::size_t>(active[p])].data();
        if (p + 1 == passes) {
            ForDigit(active[p], [&]<int S, std::uint32_t M>() { ItemsToRank<S, M>(from, n, count, rank); });
            break;
        }
        // Resized before Data is taken, as growth replaces the block; from points into _scratch at
        // this point, so its items are untouched.
        _scratch2.Resize(n);
        to = from == _scratch.Data() ? _scratch2.Data() : _scratch.Data();
        ForDigit(active[p], [&]<int S, std::uint32_t M>() { ItemsToItems<S, M>(from, n, count, to); });
        from = to;
    }
}

}  // namespace shark
