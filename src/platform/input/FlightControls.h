#pragma once
// FlightControls: the keyboard and mouse as a free-flight camera reads them (a fish-school viewer, not
// the shark game, which steers with GameInput's stick).
//
// Axes, each −1 … 1 from held keys: "Horizontal" (D or right arrow minus A or left arrow), "Vertical"
// (W or up arrow minus S or down arrow), "Upwards" (E or Space minus Q or C). "Mouse X" and "Mouse Y"
// are this frame's mouse motion while a button is held (a loose cursor crossing the window turns
// nothing), a tenth of a unit per pixel, Y positive upwards. Keys: left Shift, R and 1, held now or
// gone down this frame. Unknown axis names read 0.
//
// GameInput feeds the events and samples this once per frame with its own sample, so the values hold
// still for the whole frame.

#include <string_view>

union SDL_Event;

namespace shark {

class FlightControls {
public:
    enum class Key { LeftShift, R, Alpha1, Count };

    static constexpr float MouseUnitsPerPixel = 0.1f;

    static float Axis(std::string_view name);
    static bool Held(Key key);
    static bool WentDown(Key key);

    static void HandleEvent(const SDL_Event& e);
    // The frame's sample: what went down since the last one, and the mouse motion gathered since.
    static void Update();
    static void Reset();
};

}  // namespace shark
