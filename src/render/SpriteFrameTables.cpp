/*
 * Looks up frame lists by linear search and appends on a miss, so a table's index is its position.
 */
#include "render/SpriteFrameTables.h"

#include <cstring>

#include "platform/Statics.h"

namespace shark {

namespace {
const Statics::Registrar registrar("SpriteFrameTables", &SpriteFrameTables::Reset);
}  // namespace

std::vector<std::vector<UvBuffer>> SpriteFrameTables::_tables;

std::int32_t SpriteFrameTables::Intern(std::span<const glm::vec4> frames) {
    static_assert(sizeof(UvBuffer) == sizeof(glm::vec4));
    for (std::size_t i = 0; i < _tables.size(); ++i) {
        const std::vector<UvBuffer>& t = _tables[i];
        // Empty lists match on size alone: their data pointers may be null, which memcmp must not
        // get.
        if (t.size() == frames.size() &&
            (frames.empty() || std::memcmp(t.data(), frames.data(), frames.size_bytes()) == 0)) {
            return static_cast<std::int32_t>(i);
        }
    }
    // Growth moves the inner vectors but not their elements, so spans from Frames stay valid.
    _tables.emplace_back(frames.begin(), frames.end());
    return static_cast<std::int32_t>(_tables.size() - 1);
}

void SpriteFrameTables::Reset() {
    _tables.clear();
}

}  // namespace shark
