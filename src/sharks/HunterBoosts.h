#pragma once
// The hunters' side of the boosters' seam: the pace and the size rule every hunter reads. Every hunter
// installs it when it wakes; a booster only ever comes from a swallowed hunter, and with no hunter
// ever awake the two values are still at their start state.

#include "core/HunterBoostLink.h"

namespace shark {

class HunterBoosts final : public IHunterBoost {
public:
    static void Install();

    void SetHunterTimeScale(float scale) override;
    void SetHuntersIgnorePlayerSize(bool ignore) override;
};

}  // namespace shark
