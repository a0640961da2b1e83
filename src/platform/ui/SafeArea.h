#pragma once
// SafeArea: fits its element to the part of the window that notches and rounded corners leave free
// (UiDisplay::SafeInsets), by setting its anchors; offsets and size delta go to zero. Meant for a
// full-window panel directly under the canvas, holding the screen's contents. It follows every
// change of the window or of the insets while enabled.

#include "platform/Notification.h"
#include "platform/scene/ComponentRegistry.h"

namespace shark {

class SafeArea : public Component {
public:
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    HandlerId _changed = 0;
};

}  // namespace shark
