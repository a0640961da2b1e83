#pragma once
// UiInput: touches and the back key into the UI.
//
// Pointer positions are window pixels as the window reports them: origin at the top-left corner,
// y down. A touch goes to the top-most graphic under it (drawing order reversed) that takes touches:
// RaycastTarget on, no CanvasGroup above with BlocksTouches off, inside every RectMask above. Any
// such graphic takes the touch, even one without a handler (a panel shields what lies beneath).
// Moving more than DragThreshold pixels from where it went down turns the touch into a drag of the
// nearest handler that takes drags, and then it no longer clicks.
//
// Pointer returns whether the UI took the touch; for Move and Up, whether it took the touch when it
// went down. The stick ignores touches the UI took.

#include <glm/vec2.hpp>

namespace shark {

class Graphic;

enum class PointerPhase { Down, Move, Up };

class UiInput {
public:
    static constexpr float DragThreshold = 10.0f;

    static bool Pointer(PointerPhase phase, glm::vec2 windowPosition, int pointerId = 0);
    // Whether a touch that is down now was taken by the UI.
    static bool IsPointerTaken(int pointerId);

    // The back key, for the top-most active BackKeyTarget; false when there is none.
    static bool Back();

    // The graphic a touch at this screen point (pixels, y up) would hit, or null.
    static Graphic* HitTest(glm::vec2 screen);

    static void Reset();
};

}  // namespace shark
