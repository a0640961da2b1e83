#pragma once
// What the boosters ask of the hunter sharks: one pace for every hunter, and whether they treat the
// player as bigger than themselves whatever its size. The sharks install it; without sharks there is
// nothing to slow down and the call is skipped.

#include "platform/Link.h"

namespace shark {

class IHunterBoost {
public:
    virtual ~IHunterBoost() = default;
    // 1 is the normal pace.
    virtual void SetHunterTimeScale(float scale) = 0;
    virtual void SetHuntersIgnorePlayerSize(bool ignore) = 0;
};

using HunterBoostLink = Link<IHunterBoost>;

}  // namespace shark
