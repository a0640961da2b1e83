#pragma once
// What the game core and the player's shark ask of the globe.

#include <glm/vec3.hpp>

#include "platform/Link.h"

namespace shark {

// Whether, and towards which world point, the player's shark is pulled off land.
struct LandPull {
    bool Active = false;
    glm::vec3 Target{0.0f};
};

class IGlobe {
public:
    virtual ~IGlobe() = default;
    // The distance travelled this level starts again from zero.
    virtual void ResetTravel() = 0;
    // From the player's shark every 0.8 s: turns its world position into latitude and longitude, moves
    // the globe's marker, adds the travel, and writes the land pull.
    virtual void UpdatePlayerPosition(const glm::vec3& sharkPosition, LandPull& pull) = 0;
    // Whether the geographic point (degrees) is on land or within 0.01 degrees of it.
    virtual bool InsideLand(float latitude, float longitude) const = 0;
    // The shark's latitude and longitude become the saved position: the next level starts there.
    virtual void SavePosition() = 0;
};

using GlobeLink = Link<IGlobe>;

}  // namespace shark
