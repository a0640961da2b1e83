#pragma once
// A bar graph of the last frame times in the bottom-left corner, drawn with the overlay sprites: one
// bar per frame, 2 pixels wide, one pixel per millisecond; green within 60 fps, yellow within 30 fps,
// red beyond. A white line marks 16.7 ms.

#include <array>

#include "platform/render/SpriteBatch.h"

namespace shark {

class FrameTimeOverlay {
public:
    static constexpr int Frames = 120;

    void Record(float seconds);
    // Adds the bars to a screen batch.
    void Draw(SpriteBatch& overlay) const;
    int Count() const { return _count; }

private:
    std::array<float, Frames> _times{};
    int _next = 0;
    int _count = 0;
};

}  // namespace shark
