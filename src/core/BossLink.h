#pragma once
// What the game core asks of the boss shark.

#include "platform/Link.h"

namespace shark {

class IBoss {
public:
    virtual ~IBoss() = default;
    virtual void SpawnBoss() = 0;
    // Removes the level's boss; nothing when there is none.
    virtual void RemoveBoss() = 0;
};

using BossLink = Link<IBoss>;

}  // namespace shark
