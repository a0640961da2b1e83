#pragma once
// Orders the visible fish by depth key each frame: a least-significant-digit radix sort (11, 11 and 10
// bits) over (key, index) pairs. Three linear passes instead of a comparison sort's n log n, and passes
// whose digit is the same for every key are skipped. The scratch buffers keep their capacity, so a
// warmed-up frame allocates nothing.
//
// It reads the keys where the cull left them and writes where each one lands (its rank) instead of the
// sorted pairs, so neither a gathering copy nor a pass turning the sorted pairs into places is needed.
//
// With more than one job worker and at least ParallelMinimum keys the ranking runs on the workers (see
// RankParallel). The ranks are the same on any worker count: equal keys keep their input order.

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
    // Keys [First, First + Count) of a key array, a stretch of the sort's input.
    struct KeySpan {
        std::uint32_t First;
        std::uint32_t Count;
    };

    static constexpr int DigitCount = 3;
    static constexpr int Buckets = 2048;
    // Below this many keys the passes run on the calling thread: a pass over fewer is over before the
    // workers have joined.
    static constexpr std::uint32_t ParallelMinimum = 32768;
    // Keys a block (and a part) of the parallel ranking holds at least.
    static constexpr std::uint32_t BlockMinimum = 8192;
    // Per digit, how many keys have each digit value.
    using Histograms = std::array<std::array<std::uint32_t, Buckets>, DigitCount>;

    // For callers that touch every item anyway: counting there saves the sort a pass over the items.
    static void Count(Histograms& histograms, std::uint32_t key) {
        ++histograms[0][key & 0x7ffu];
        ++histograms[1][(key >> 11) & 0x7ffu];
        ++histograms[2][key >> 22];
    }

    // The input is the keys of the spans, one after the other; histograms are theirs, counted by the
    // caller, and are used up. For every key index i of a span, rank[i] becomes the place of that key in
    // the stable ascending order of the input (equal keys keep their input order). Indices outside the
    // spans are not written.
    void Rank(const std::uint32_t* keys, std::span<const KeySpan> spans, Histograms& histograms,
              std::uint32_t* rank);

private:
    // The parallel ranking: the keys are cut into one part per worker by splitters taken from a sample
    // (a part holds a range of key values, so equal keys share one), two passes on the workers put each
    // part's keys together in input order (block by block, so the order of equal keys is kept), and
    // each part is then ranked on its own, in one worker's cache, with the same three digits. No pass
    // writes where another block writes but at the ends of its parts.
    static constexpr int MaxParts = 16;
    static constexpr int SamplesPerPart = 32;
    void RankParallel(const std::uint32_t* keys, std::span<const KeySpan> spans, std::uint32_t n,
                      std::uint32_t* rank, int blocks);

    ScratchArray<DepthSortItem> _scratch;
    ScratchArray<DepthSortItem> _scratch2;
    ScratchArray<std::uint32_t> _packed;
    // The parallel passes' per-block part counts and the input place of each span.
    ScratchArray<std::uint32_t> _blockCounts;
    ScratchArray<std::uint32_t> _spanStarts;
};

}  // namespace shark
