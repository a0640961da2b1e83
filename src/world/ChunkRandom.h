#pragma once
// ChunkRandom: the 32-bit xorshift source that lays out one map chunk. It is seeded from the chunk's
// geographic cell, so the same place on Earth always gets the same rocks, reefs, schools and creatures;
// its output must never change, because players come back to places they know.
//
// Every draw takes exactly one step: the value handed out is the state before the step. Integer ranges
// include the lower bound and exclude the upper; float ranges are [min, max).

#include <cstdint>

namespace shark {

class ChunkRandom {
public:
    // A zero seed would stick the generator at zero for ever; it is replaced by this one.
    static constexpr std::uint32_t ZeroSeedReplacement = 0x6E624EB7u;

    // State = seed, then one step whose value is thrown away.
    explicit ChunkRandom(std::uint32_t seed);

    std::uint32_t State() const { return _state; }

    std::uint32_t NextUInt() {
        const std::uint32_t t = _state;
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return t;
    }
    // [0, 1): the top 23 bits as the mantissa of a float in [1, 2), minus one.
    float NextFloat();
    // min + (max - min) * NextFloat(), in single precision.
    float NextFloat(float min, float max) { return min + (max - min) * NextFloat(); }
    // min + ((t * (max - min)) >> 32) with the product in 64 bits; max <= min gives min (and still draws).
    int NextInt(int min, int max);

private:
    std::uint32_t _state;
};

}  // namespace shark
