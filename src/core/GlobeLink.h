#pragma once
// What the game core asks of the globe.

#include "core/Link.h"

namespace shark {

class IGlobe {
public:
    virtual ~IGlobe() = default;
    // The distance travelled this level starts again from zero.
    virtual void ResetTravel() = 0;
};

using GlobeLink = Link<IGlobe>;

}  // namespace shark
