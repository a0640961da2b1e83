#pragma once
// GameInput: the steering the game reads each frame. One two-axis stick in −1 … 1, gathered from the
// sources that are on (the touch stick, the keyboard, the first gamepad, a script or the autopilot), the
// global touch-controls switch, and the back key.

#include <glm/vec2.hpp>

namespace shark {

class GameInput {
public:
    // This frame's stick; (0, 0) when nothing steers.
    static glm::vec2 Stick();
    // The back key (Escape, gamepad B, Android back) went down this frame.
    static bool BackPressed();

    // The touch stick and touch buttons answer only while this is on.
    static void SetTouchControlsEnabled(bool enabled);
    static bool TouchControlsEnabled();

    // Sets this frame's stick directly (scripted input).
    static void SetStick(glm::vec2 stick);

    static void Reset();
};

}  // namespace shark
