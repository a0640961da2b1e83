#pragma once
// Hands GameEvents to the game core, which reaches the analytics only through IAnalytics. Install once
// when the game comes up, before GameBase::InitGameBase.

#include "core/AnalyticsLink.h"

namespace shark {

class AnalyticsAdapter : public IAnalytics {
public:
    void Init() override;
    void TrackStartGame() override;
    void TrackStartGoldLevel() override;

    static void Install();
};

}  // namespace shark
