#pragma once
// What the player's shark asks of the chunk streamer: build the sea around this world position.

#include <glm/vec3.hpp>

#include "core/Link.h"

namespace shark {

class IChunkStreamer {
public:
    virtual ~IChunkStreamer() = default;
    virtual void CheckPlayerPosition(const glm::vec3& position) = 0;
};

using ChunkStreamerLink = Link<IChunkStreamer>;

}  // namespace shark
