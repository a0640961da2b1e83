#pragma once
// What the screen flow and the upgrade buttons ask of the fish world: release fish at once into the
// current spawn group, and empty the sea before the map is built anew.

#include "platform/Link.h"

namespace shark {

class IFishRelease {
public:
    virtual ~IFishRelease() = default;
    // `count` fish of `type` around the world's centre, in the last spawn group handed out.
    virtual void ReleaseFish(int type, int count) = 0;
    virtual void RemoveAllFish() = 0;
};

using FishReleaseLink = Link<IFishRelease>;

}  // namespace shark
