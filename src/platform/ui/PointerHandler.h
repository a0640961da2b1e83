#pragma once
// PointerHandler: the base of UI components that react to touches. UiInput finds the top-most graphic
// under a touch and hands the touch to the nearest handler on that graphic's object or above it: the
// press and click to the nearest one that takes presses, a drag to the nearest one that takes drags
// (a button inside a scroll list gives the drag to the list).

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"

namespace shark {

struct PointerEvent {
    int PointerId = 0;
    glm::vec2 Position{0.0f};       // screen pixels, y up
    glm::vec2 PressPosition{0.0f};  // where the touch went down
    glm::vec2 Delta{0.0f};          // movement since the last event
};

class PointerHandler : public Component {
public:
    virtual bool TakesPresses() const { return false; }
    virtual bool TakesDrags() const { return false; }

    virtual void OnPointerDown(const PointerEvent& e) { (void)e; }
    virtual void OnPointerUp(const PointerEvent& e) { (void)e; }
    // Released over the same handler it went down on, without dragging.
    virtual void OnPointerClick(const PointerEvent& e) { (void)e; }
    virtual void OnBeginDrag(const PointerEvent& e) { (void)e; }
    virtual void OnDrag(const PointerEvent& e) { (void)e; }
    virtual void OnEndDrag(const PointerEvent& e) { (void)e; }
};

}  // namespace shark
