/*
 * Writes the boosters' time scale and size rule into static Hunter fields, so one call reaches
 * every hunter.
 */
#include "sharks/HunterBoosts.h"

#include "sharks/Hunter.h"

namespace shark {

namespace {
HunterBoosts instance;
}

void HunterBoosts::Install() {
    HunterBoostLink::Use(&instance);
}

void HunterBoosts::SetHunterTimeScale(float scale) {
    Hunter::TimeScale = scale;
}

void HunterBoosts::SetHuntersIgnorePlayerSize(bool ignore) {
    Hunter::IgnorePlayerSize = ignore;
}

}  // namespace shark
