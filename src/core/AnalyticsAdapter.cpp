#include "core/AnalyticsAdapter.h"

#include "core/GameEvents.h"

namespace shark {

void AnalyticsAdapter::Init() {
    GameEvents::Init();
}
void AnalyticsAdapter::TrackStartGame() {
    GameEvents::TrackStartGame();
}
void AnalyticsAdapter::TrackStartGoldLevel() {
    GameEvents::TrackStartGoldLevel();
}

void AnalyticsAdapter::Install() {
    // Stateless, so one instance for the whole process is safe across resets of the link.
    static AnalyticsAdapter instance;
    AnalyticsLink::Use(&instance);
}

}  // namespace shark
