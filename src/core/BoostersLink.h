#pragma once
// What the game core asks of the boosters and their gauges.

#include "platform/Link.h"

namespace shark {

class IBoosters {
public:
    virtual ~IBoosters() = default;
    // Ends every running booster for a new level. The core itself clears the two level values boosters
    // change (all fish gold, coin scale), so they are clean even without boosters.
    virtual void ResetBoosters() = 0;
    // The globe-touch widget redraws itself at the next chance.
    virtual void MarkGlobeTouchDirty() = 0;
};

using BoostersLink = Link<IBoosters>;

}  // namespace shark
