#pragma once
// The fish world's side of the theme's fish recolouring: GameColors asks through FishColorsLink, and this
// runs UpdateBoidsColorSystem once on the game's fish world. Without a fish world there is nothing to
// recolour and the request is dropped.

#include "core/FishColorsLink.h"

namespace shark {

class FishColors final : public IFishColors {
public:
    void RunOnce() override;

    // Installs the one instance behind FishColorsLink (it holds no state, so a reset of the link is all
    // a fresh run needs).
    static void Install();
};

}  // namespace shark
