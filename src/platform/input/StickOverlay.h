#pragma once
// StickOverlay: the touch stick on screen while a drag steers: a ring where the drag started and a knob
// under the finger. Drawn with the overlay sprites, after the UI, so the thumb's stick is never hidden
// behind a panel; its two textures are made in code on first use (no art to ship or lose).

#include <glm/vec2.hpp>

namespace shark {

class SpriteBatch;

class StickOverlay {
public:
    static constexpr int SortingOrder = 900000;  // over the UI's overlay sprites, under the debug bars
    static constexpr float KnobOfRadius = 0.45f;

    // Adds the ring and the knob to a screen batch of `framePixels` when the stick is held and the
    // touch controls are on; nothing otherwise.
    static void Draw(SpriteBatch& overlay, glm::ivec2 framePixels);

    static void Reset();
};

}  // namespace shark
