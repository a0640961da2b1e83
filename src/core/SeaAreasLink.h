#pragma once
// What the HUD asks of the named sea areas (world/GameSea): the name of the one the player's shark
// entered last, and word each time it enters one, so it can greet the player with the name.

#include <string>

#include "platform/Link.h"
#include "platform/Notification.h"

namespace shark {

class ISeaAreas {
public:
    virtual ~ISeaAreas() = default;
    // Empty until the shark has entered a sea area.
    virtual const std::string& CurrentArea() const = 0;
    // Raised when the shark enters a sea area, after CurrentArea names it.
    virtual Notification<>& OnNewArea() = 0;
};

using SeaAreasLink = Link<ISeaAreas>;

}  // namespace shark
