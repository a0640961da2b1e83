#pragma once
// The fish world's recolouring: gives every fish the colour of its type under the current theme. The
// core decides the colours (theme, gold level, the level's target type and its switch) and hands them
// over as one value, so the fish world needs nothing of the core.

#include <glm/vec4.hpp>

#include "platform/Link.h"

namespace shark {

// What each kind of fish is drawn in: the fish world's colour system takes these as they are.
struct FishColorSettings {
    int Target = 0;  // fish type drawn in the target yellow; 0 for none
    glm::vec4 Normal{1.0f};
    glm::vec4 Gold{1.0f};
    glm::vec4 Power{1.0f};
};

class IFishColors {
public:
    virtual ~IFishColors() = default;
    // Runs the colour system over all fish once, with the given colours.
    virtual void RunOnce(const FishColorSettings& colors) = 0;
};

using FishColorsLink = Link<IFishColors>;

}  // namespace shark
