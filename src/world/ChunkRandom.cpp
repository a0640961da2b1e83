/*
 * Seeds the generator and scales its raw 32-bit steps to floats and integer ranges.
 */
#include "world/ChunkRandom.h"

#include <bit>

namespace shark {

ChunkRandom::ChunkRandom(std::uint32_t seed) : _state(seed != 0 ? seed : ZeroSeedReplacement) {
    // NextUInt hands out the state before the step, so without this the first draw would be the
    // seed itself.
    NextUInt();
}

float ChunkRandom::NextFloat() {
    const std::uint32_t bits = 0x3F800000u | (NextUInt() >> 9);
    return std::bit_cast<float>(bits) - 1.0f;
}

int ChunkRandom::NextInt(int min, int max) {
    const std::uint32_t t = NextUInt();
    if (max <= min) return min;
    // Unsigned subtraction keeps the span right even where max - min would overflow an int. For 10
    // to 30, t = 0x80000000 gives offset 10, so 20.
    const std::uint64_t span = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min);
    const std::uint32_t offset = static_cast<std::uint32_t>((static_cast<std::uint64_t>(t) * span) >> 32);
    return static_cast<int>(static_cast<std::uint32_t>(min) + offset);
}

}  // namespace shark
