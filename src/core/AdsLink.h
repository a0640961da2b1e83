#pragma once
// What the game core asks of the ad placements at start-up.

#include "platform/Link.h"

namespace shark {

class IAds {
public:
    virtual ~IAds() = default;
    virtual void Init() = 0;
};

using AdsLink = Link<IAds>;

}  // namespace shark
