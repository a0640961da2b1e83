#pragma once
// Which shared frame table a sprite animates through: an index into SpriteFrameTables. Every fish of one
// look shows the same frames, so the table is kept once per look rather than once per fish (four bytes a
// fish against a 128-byte inline UvBuffer). An entity with a UvBuffer of its own animates from that
// instead.

#include <cstdint>

namespace shark {

struct SpriteFrames {
    std::int32_t Table = -1;  // -1: none, the sprite keeps the rectangle it shows
};

}  // namespace shark
