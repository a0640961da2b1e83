/*
 * Finds the place of each key in ascending order with a radix sort, lowest digit first, and writes
 * it to rank at the key's own index; the keys themselves never move. Rank uses the caller's
 * histograms to drop digits in which all keys agree, then either runs the remaining passes itself
 * or hands large inputs to RankParallel. Every pass is stable, so equal keys take places in input
 * order, span after span, on both routes. The scratch arrays belong to the object, so one object
 * can serve only one call at a time.
 */
#include "render/SpriteDepthSort.h"

#include <algorithm>
#include <array>

#include "platform/ecs/Jobs.h"

namespace shark {

namespace {

constexpr int DigitCount = SpriteDepthSort::DigitCount;
// Digits of 11, 11 and 10 bits cover the whole 32-bit key: 0x00C01805 splits into 5, 3 and 3,
// lowest first.
constexpr std::array<int, DigitCount> Shift = {0, 11, 22};
constexpr std::array<std::uint32_t, DigitCount> Mask = {0x7ffu, 0x7ffu, 0x3ffu};

// The passes of Rank, one instantiation per digit so that the shift and mask are constants.
template <int Shift, std::uint32_t Mask>
void SpansToItems(const std::uint32_t* keys, std::span<const SpriteDepthSort::KeySpan> spans,
                  std::uint32_t* count, DepthSortItem* to) {
    // On entry count holds each bucket's first place, not its size; the increment moves it on, so
    // keys of one bucket land in the order they are read. The index travels with the key because
    // the final pass needs it to address rank.
    for (const SpriteDepthSort::KeySpan& span : spans) {
        const std::uint32_t end = span.First + span.Count;
        for (std::uint32_t i = span.First; i < end; ++i) {
            const std::uint32_t key = keys[i];
            to[count[(key >> Shift) & Mask]++] = {key, i};
        }
    }
}

template <int Shift, std::uint32_t Mask>
void SpansToRank(const std::uint32_t* keys, std::span<const SpriteDepthSort::KeySpan> spans,
                 std::uint32_t* count, std::uint32_t* rank) {
    // Used when a single digit orders the keys: the bucket place is already the final one, so no
    // items are built.
    for (const SpriteDepthSort::KeySpan& span : spans) {
        const std::uint32_t end = span.First + span.Count;
        for (std::uint32_t i = span.First; i < end; ++i) rank[i] = count[(keys[i] >> Shift) & Mask]++;
    }
}

template <int Shift, std::uint32_t Mask>
void ItemsToItems(const DepthSortItem* from, std::uint32_t n, std::uint32_t* count, DepthSortItem* to) {
    // Reading from front to back keeps the order of the earlier, lower digits inside each bucket.
    // The two arrays must not overlap, as places are filled out of order.
    for (std::uint32_t i = 0; i < n; ++i) {
        const DepthSortItem item = from[i];
        to[count[(item.Key >> Shift) & Mask]++] = item;
    }
}

template <int Shift, std::uint32_t Mask>
void ItemsToRank(const DepthSortItem* from, std::uint32_t n, std::uint32_t* count, std::uint32_t* rank) {
    // The last pass stores where each item would go instead of moving it.
    for (std::uint32_t i = 0; i < n; ++i) {
        const DepthSortItem item = from[i];
        rank[item.Index] = count[(item.Key >> Shift) & Mask]++;
    }
}

// The last two passes when all three digits order something and every index fits in 22 bits: the
// middle pass keeps only the top digit and the index, in one word, which halves what the last pass
// reads and what the frame's buffers hold.
constexpr int PackedIndexShift = 32 - 22;
// Indices up to 4194303 fit above the 10 bits of the top digit.
constexpr std::uint32_t PackedIndexLimit = 1u << 22;

void ItemsToPacked(const DepthSortItem* from, std::uint32_t n, std::uint32_t* count, std::uint32_t* to) {
    for (std::uint32_t i = 0; i < n; ++i) {
        // The low digit is already sorted and the middle one is used up here, so neither is needed
        // again. Top digit 3 and index 5 pack to 3 + 5 × 1024 = 5123.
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

// Calls fn(keyIndex, key) for the input places [begin, end) of the spans laid one after the other;
// starts[s] is the input place of span s's first key.
template <typename Fn>
void ForSpanPlaces(const std::uint32_t* keys, std::span<const SpriteDepthSort::KeySpan> spans,
                   const std::uint32_t* starts, std::uint32_t begin, std::uint32_t end, Fn&& fn) {
    // Picks the last span starting at or before begin, which skips empty spans sharing that start.
    // Counts 3, 0, 4 give starts 0, 3, 3, and place 3 is found in the third span.
    std::size_t s =
        static_cast<std::size_t>(std::upper_bound(starts, starts + spans.size(), begin) - starts) - 1;
    std::uint32_t place = begin;
    while (place < end) {
        const SpriteDepthSort::KeySpan& span = spans[s];
        // Ends at the span's last key or at the block's end, whichever comes first. With those
        // spans, places 4 to 6 (end excluded) visit offsets 1 and 2 of the third span.
        const std::uint32_t stop = std::min(end - starts[s], span.Count);
        for (std::uint32_t o = place - starts[s]; o < stop; ++o) fn(span.First + o, keys[span.First + o]);
        place = starts[s] + stop;
        ++s;
    }
}

}  // namespace

// Splits the keys by value into parts whose places follow one another, then sorts each part on its
// own. Needs n to be the sum of the span counts and above zero. The caller's histograms are not
// used, since each part counts its own digits.
void SpriteDepthSort::RankParallel(const std::uint32_t* keys, std::span<const KeySpan> spans, std::uint32_t n,
                                   std::uint32_t* rank, int blocks) {
    _spanStarts.Resize(spans.size());
    std::uint32_t* starts = _spanStarts.Data();
    {
        std::uint32_t place = 0;
        for (std::size_t s = 0; s < spans.size(); ++s) {
            starts[s] = place;
            place += spans[s].Count;
        }
    }
    // Splitters from an evenly spaced sample of the keys: part p holds the keys from splitter p - 1 up
    // to below splitter p, so equal keys always share a part and about n / parts keys fall in each.
    const int parts = blocks;
    std::array<std::uint32_t, MaxParts * SamplesPerPart> sample{};
    const std::uint32_t samples = static_cast<std::uint32_t>(parts) * SamplesPerPart;
    for (std::uint32_t i = 0; i < samples; ++i) {
        // The product is taken in 64 bits because n × i can exceed 32; the result stays below n,
        // so a span is always found.
        const std::uint32_t place = static_cast<std::uint32_t>(static_cast<std::uint64_t>(n) * i / samples);
        const std::size_t s =
            static_cast<std::size_t>(std::upper_bound(starts, starts + spans.size(), place) - starts) - 1;
        sample[i] = keys[spans[s].First + (place - starts[s])];
    }
    std::sort(sample.begin(), sample.begin() + samples);
    std::array<std::uint32_t, MaxParts> splitters{};
    const int cuts = parts - 1;
    for (int p = 0; p < cuts; ++p) splitters[static_cast<std::size_t>(p)] = sample[(p + 1) * SamplesPerPart];
    const auto partOf = [&splitters, cuts](std::uint32_t key) {
        int p = 0;
        // Counts the splitters not above the key. With splitters 10, 20, 20, key 15 goes to part 1
        // and key 20 to part 3, leaving part 2 empty.
        for (int c = 0; c < cuts; ++c) p += key >= splitters[static_cast<std::size_t>(c)];
        return p;
    };

    // Every block counts its keys per part, in input order; then each part's first place per block.
    _blockCounts.Resize(static_cast<std::size_t>(blocks) * MaxParts);
    std::uint32_t* counts = _blockCounts.Data();
    // Both the counting and the moving pass take their bounds from here; they must cut the input
    // identically, or the counted places would not match the keys written.
    const auto blockBegin = [n, blocks](int b) {
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(b) /
                                          static_cast<std::uint64_t>(blocks));
    };
    Jobs::ParallelFor(blocks, 1, [&](int first, int last) {
        for (int b = first; b < last; ++b) {
            // Tallied locally and copied out once, so workers do not write to the shared table for
            // every key.
            std::uint32_t mine[MaxParts] = {};
            ForSpanPlaces(keys, spans, starts, blockBegin(b), blockBegin(b + 1),
                          [&](std::uint32_t, std::uint32_t key) { ++mine[partOf(key)]; });
            std::copy(mine, mine + MaxParts, counts + static_cast<std::size_t>(b) * MaxParts);
        }
    });
    std::array<std::uint32_t, MaxParts + 1> partStarts{};
    {
        std::uint32_t sum = 0;
        // Parts outside, blocks inside: a part is contiguous and holds block 0's keys before block
        // 1's, which keeps the sort stable. If block 0 counts 3 and 1 and block 1 counts 2 and 4,
        // part 0 starts at 0 and 3, part 1 at 5 and 6, and partStarts becomes 0, 5, 10.
        for (int p = 0; p < parts; ++p) {
            partStarts[static_cast<std::size_t>(p)] = sum;
            for (int b = 0; b < blocks; ++b) {
                std::uint32_t& c =
                    counts[static_cast<std::size_t>(b) * MaxParts + static_cast<std::size_t>(p)];
                const std::uint32_t here = c;
                c = sum;
                sum += here;
            }
        }
        partStarts[static_cast<std::size_t>(parts)] = sum;
    }
    _scratch.Resize(n);
    _scratch2.Resize(n);
    DepthSortItem* items = _scratch.Data();
    DepthSortItem* spare = _scratch2.Data();
    Jobs::ParallelFor(blocks, 1, [&](int first, int last) {
        for (int b = first; b < last; ++b) {
            std::uint32_t place[MaxParts];
            std::copy(counts + static_cast<std::size_t>(b) * MaxParts,
                      counts + static_cast<std::size_t>(b + 1) * MaxParts, place);
            ForSpanPlaces(keys, spans, starts, blockBegin(b), blockBegin(b + 1),
                          [&](std::uint32_t i, std::uint32_t key) {
                              // Each block owns its own range of places within each part, so the
                              // workers write without locks. The stored index is the one into
                              // keys, not the input place.
                              items[place[partOf(key)]++] = {key, i};
                          });
        }
    });

    // Each part on one worker, in that worker's cache: the whole key, digit by digit, from the part's
    // first place on.
    Jobs::ParallelFor(parts, 1, [&](int first, int last) {
        Histograms local;
        for (int p = first; p < last; ++p) {
            const std::uint32_t begin = partStarts[static_cast<std::size_t>(p)];
            const std::uint32_t end = partStarts[static_cast<std::size_t>(p) + 1];
            if (begin == end) continue;
            // One worker may take several parts, so the tables must be cleared between them.
            for (auto& h : local) h.fill(0);
            // One count before the passes is enough: moving items within the part does not change
            // how many fall in each bucket.
            for (std::uint32_t i = begin; i < end; ++i) Count(local, items[i].Key);
            const std::uint32_t firstKey = items[begin].Key;
            int active[DigitCount];
            int passes = 0;
            for (int d = 0; d < DigitCount; ++d) {
                std::array<std::uint32_t, Buckets>& count = local[static_cast<std::size_t>(d)];
                if (count[(firstKey >> Shift[d]) & Mask[d]] == end - begin) continue;
                // Starting at begin rather than 0 makes the places global, so the last pass can
                // write them to rank unchanged.
                std::uint32_t sum = begin;
                for (std::uint32_t& c : count) {
                    const std::uint32_t here = c;
                    c = sum;
                    sum += here;
                }
                active[passes++] = d;
            }
            if (passes == 0) {
                // All keys of the part are equal, and the items already lie in input order.
                for (std::uint32_t i = begin; i < end; ++i) rank[items[i].Index] = i;
                continue;
            }
            const DepthSortItem* from = items;
            for (int q = 0; q < passes; ++q) {
                std::uint32_t* count = local[static_cast<std::size_t>(active[q])].data();
                // The passes swap between the two shared arrays, but touch only this part's places
                // in either, so parts do not disturb each other.
                DepthSortItem* to = from == items ? spare : items;
                const bool last = q + 1 == passes;
                ForDigit(active[q], [&]<int S, std::uint32_t M>() {
                    if (last) {
                        for (std::uint32_t i = begin; i < end; ++i) {
                            const DepthSortItem item = from[i];
                            rank[item.Index] = count[(item.Key >> S) & M]++;
                        }
                    } else {
                        for (std::uint32_t i = begin; i < end; ++i) {
                            const DepthSortItem item = from[i];
                            to[count[(item.Key >> S) & M]++] = item;
                        }
                    }
                });
                from = to;
            }
        }
    });
}

// Expects counts to hold the digit histograms of exactly the keys in spans, and spans that do not
// overlap. The serial route overwrites the histograms it uses, so they must be counted afresh for
// the next call.
void SpriteDepthSort::Rank(const std::uint32_t* keys, std::span<const KeySpan> spans, Histograms& counts,
                           std::uint32_t* rank) {
    std::uint32_t n = 0;
    std::uint32_t firstKey = 0;
    for (const KeySpan& span : spans) {
        // Takes the key of the first span that is not empty, since n stays 0 until then.
        if (n == 0 && span.Count > 0) firstKey = keys[span.First];
        n += span.Count;
    }
    if (n == 0) return;

    // The digits that order anything.
    int active[DigitCount];
    int passes = 0;
    for (int d = 0; d < DigitCount; ++d) {
        // If the bucket of any one key holds all n, the digit is the same everywhere and a pass
        // over it would change nothing.
        if (counts[static_cast<std::size_t>(d)][(firstKey >> Shift[d]) & Mask[d]] != n) active[passes++] = d;
    }
    const int workers = Jobs::WorkerCount();
    // With no active digit all keys are equal and would fall into a single part, leaving nothing
    // to share out.
    if (passes > 0 && workers > 1 && n >= ParallelMinimum) {
        // Dividing by BlockMinimum keeps blocks from becoming too small to be worth a worker.
        const int blocks = static_cast<int>(std::min<std::uint32_t>(
            {static_cast<std::uint32_t>(workers), n / BlockMinimum, static_cast<std::uint32_t>(MaxParts)}));
        RankParallel(keys, spans, n, rank, blocks);
        return;
    }
    // Each active histogram turned into its buckets' first places.
    for (int p = 0; p < passes; ++p) {
        std::uint32_t sum = 0;
        // Bucket sizes 2, 0, 3 become first places 0, 2, 2.
        for (std::uint32_t& c : counts[static_cast<std::size_t>(active[p])]) {
            const std::uint32_t here = c;
            c = sum;
            sum += here;
        }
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
    // The limit concerns the largest index into keys, not n, because spans may leave gaps between
    // them.
    for (const KeySpan& span : spans) end = std::max(end, span.First + span.Count);
    // All three digits must be active: the packed passes use counts[1] and counts[2] directly, and
    // a skipped digit's histogram would still hold sizes instead of places.
    if (passes == DigitCount && end <= PackedIndexLimit) {
        _packed.Resize(n);
        ItemsToPacked(from, n, counts[1].data(), _packed.Data());
        PackedToRank(_packed.Data(), n, counts[2].data(), rank);
        return;
    }
    for (int p = 1; p < passes; ++p) {
        count = counts[static_cast<std::size_t>(active[p])].data();
        if (p + 1 == passes) {
            ForDigit(active[p], [&]<int S, std::uint32_t M>() { ItemsToRank<S, M>(from, n, count, rank); });
            break;
        }
        // Growing drops the old contents, which is harmless here: only the middle of three passes
        // gets this far, and its input is still in _scratch.
        _scratch2.Resize(n);
        to = from == _scratch.Data() ? _scratch2.Data() : _scratch.Data();
        ForDigit(active[p], [&]<int S, std::uint32_t M>() { ItemsToItems<S, M>(from, n, count, to); });
        from = to;
    }
}

}  // namespace shark
