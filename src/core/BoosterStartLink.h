#pragma once
// How a swallowed booster hunter starts its reward: the boosters screen installs itself here. With no
// screen installed the reward is skipped.

#include "core/GameBoosterType.h"
#include "platform/Link.h"

namespace shark {

class IBoosterStart {
public:
    virtual ~IBoosterStart() = default;
    // Runs the booster for `seconds`; false when none can start (no gauge, or one already runs).
    virtual bool StartBooster(GameBoosterType type, float seconds) = 0;
};

using BoosterStartLink = Link<IBoosterStart>;

}  // namespace shark
