#pragma once
// The window the UI is laid out for: its size in pixels and the safe area that notches and rounded
// corners leave free. The window layer sets both; canvases and SafeArea components read them.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/Notification.h"

namespace shark {

class UiDisplay {
public:
    // Window size in pixels; non-positive sizes are refused (logged).
    static void SetSize(glm::vec2 pixels);
    static glm::vec2 Size() { return _size; }

    // Insets in pixels from the left, bottom, right and top edges; negative values count as 0.
    static void SetSafeInsets(glm::vec4 leftBottomRightTop);
    static glm::vec4 SafeInsets() { return _insets; }
    // The safe rectangle as (min x, min y, max x, max y) in pixels, y up.
    static glm::vec4 SafeRect();

    // Raised after the size or the safe area changed.
    static Notification<>& Changed() { return _changed; }

    static void Reset();

private:
    static inline glm::vec2 _size{720.0f, 1280.0f};
    static inline glm::vec4 _insets{0.0f};
    static inline Notification<> _changed;
};

}  // namespace shark
