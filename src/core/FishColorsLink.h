#pragma once
// The fish world's recolouring: gives every fish the colour of its type under the current theme.

#include "platform/Link.h"

namespace shark {

class IFishColors {
public:
    virtual ~IFishColors() = default;
    // Runs the colour system over all fish once.
    virtual void RunOnce() = 0;
};

using FishColorsLink = Link<IFishColors>;

}  // namespace shark
