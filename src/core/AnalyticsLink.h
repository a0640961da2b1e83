#pragma once
// What the game core asks of the analytics events.

#include "platform/Link.h"

namespace shark {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void Init() = 0;
    virtual void TrackStartGame() = 0;
    virtual void TrackStartGoldLevel() = 0;
};

using AnalyticsLink = Link<IAnalytics>;

}  // namespace shark
