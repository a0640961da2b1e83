#pragma once
// The fish world's side of the theme's fish recolouring: GameColors asks through FishColorsLink with the
// colours it decided, and this runs UpdateBoidsColorSystem once on the game's fish world with them.
// Without a fish world there is nothing to recolour and the request is dropped. It joins a core seam to
// the fish world, which know nothing of each other, so it lives with the game's set-up.

#include "core/FishColorsLink.h"

namespace shark {

class SystemGroup;

class FishColors final : public IFishColors {
public:
    void RunOnce(const FishColorSettings& colors) override;

    // One recolouring of the fish under root (the game's fish world, or a test's) with these colours.
    static void Recolor(SystemGroup& root, const FishColorSettings& colors);

    // Installs the one instance behind FishColorsLink (it holds no state, so a reset of the link is all
    // a fresh run needs).
    static void Install();
};

}  // namespace shark
