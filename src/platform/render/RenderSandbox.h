#pragma once
// A test pattern for the window while the game scene is still empty: a ring of turning, tinted sprites
// around the origin, a checkered floor tile below them and a row of instanced quads in the fish pass,
// so a screenshot shows the sea colour, sorting, tints, texture sampling and instancing at a glance.

#include <cstdint>

#include "platform/Notification.h"
#include "platform/render/Textures.h"

namespace shark {

class RenderSandbox {
public:
    // Hooks itself into the frame (the Scene phase moves the sprites, the world pass draws the quads).
    static void Install();
    static bool Installed();
    static void Reset();
};

}  // namespace shark
