#pragma once
// Input of the free-flight controller: named axes and three keys, in the engine's input vocabulary. The
// game's own controls (virtual stick, touch buttons) do not serve a free-flight scene, so whatever hosts
// that scene installs a source with FlightInputLink::Use; without one every axis reads 0 and no key is
// down.

#include <string_view>

#include "platform/Link.h"

namespace shark {

enum class FlightKey { LeftShift, R, Alpha1 };

class IFlightInput {
public:
    virtual ~IFlightInput() = default;
    // "Horizontal", "Vertical", "Upwards" (about −1 … 1) and "Mouse X", "Mouse Y" (this frame's motion).
    virtual float GetAxis(std::string_view name) const = 0;
    // Held this frame.
    virtual bool GetKey(FlightKey key) const = 0;
    // Went down this frame.
    virtual bool GetKeyDown(FlightKey key) const = 0;
};

using FlightInputLink = Link<IFlightInput>;

}  // namespace shark
