#pragma once
// The frame tables that sprites share (see SpriteFrames): one table per distinct list of frame
// rectangles, the same (width, height, x, y) elements a UvBuffer holds.
//
// Tables are added only on the main thread while no job of the fish world runs (the fish catalogue adds
// them when it creates fish, a structural change); jobs only read them. A table is never changed or
// dropped until Reset, so an index stays valid for the process's run.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "render/UvBuffer.h"

namespace shark {

class SpriteFrameTables {
public:
    // The index of the table holding exactly these frames (bit for bit), added when there is none yet.
    static std::int32_t Intern(std::span<const glm::vec4> frames);
    // The frames of a table; empty for an index that names none.
    static std::span<const UvBuffer> Frames(std::int32_t table) {
        if (table < 0 || static_cast<std::size_t>(table) >= _tables.size()) return {};
        return _tables[static_cast<std::size_t>(table)];
    }
    static int Count() { return static_cast<int>(_tables.size()); }
    static void Reset();

private:
    static std::vector<std::vector<UvBuffer>> _tables;
};

}  // namespace shark
