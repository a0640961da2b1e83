#pragma once
// What the player's shark asks of the chunk streamer (build the sea around this world position), and the
// level start (throw the map away and build it anew around the saved position).

#include <glm/vec3.hpp>

#include "platform/Link.h"

namespace shark {

class IChunkStreamer {
public:
    virtual ~IChunkStreamer() = default;
    virtual void CheckPlayerPosition(const glm::vec3& position) = 0;
    virtual void Rebuild() = 0;
};

using ChunkStreamerLink = Link<IChunkStreamer>;

}  // namespace shark
