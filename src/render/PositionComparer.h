#pragma once
// The draw order of fish: larger depth keys first, which puts fish further down the screen (lower z)
// first and, at equal z, the fish nearer the sea plane first, so nearer fish are drawn over farther ones.
// Equal keys have no fixed order.
//
// Compare answers 0 for equal keys: a comparer that calls equal keys "less" in both directions is not an
// ordering, and sorting with one may read past the ends of the array.

#include <cstdint>
#include <cstring>

namespace shark {

struct PositionComparer {
    // 1 when a is drawn after b, -1 when before, 0 when either order will do.
    int Compare(float a, float b) const {
        if (a < b) return 1;
        if (a > b) return -1;
        return 0;
    }
    // Strict weak ordering for std::sort and friends (NaN aside).
    bool operator()(float a, float b) const { return a > b; }

    // An unsigned key whose ascending order is this comparer's order, for radix sorting. Total over all
    // floats: NaNs get keys too, so a fish at a NaN height cannot break the sort.
    static std::uint32_t SortKey(float order) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &order, sizeof bits);
        // Ascending float order as unsigned order: flip every bit of negatives, only the sign of the rest.
        // Without a branch: the cull computes this for every fish, and signs come in no order.
        const std::uint32_t flip =
            static_cast<std::uint32_t>(static_cast<std::int32_t>(bits) >> 31) | 0x80000000u;
        return ~(bits ^ flip);
    }
};

}  // namespace shark
