#pragma once
// Hands GameAds to the game core, which reaches the ads only through IAds. Install once when the game
// comes up, before GameBase::InitGameBase.

#include "core/AdsLink.h"

namespace shark {

class AdsAdapter : public IAds {
public:
    void Init() override;

    static void Install();
};

}  // namespace shark
