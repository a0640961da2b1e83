#include "core/TouchControlsAdapter.h"

#include "platform/input/GameInput.h"

namespace shark {

void TouchControlsAdapter::SetTouchControlsEnabled(bool enabled) {
    GameInput::SetTouchControlsEnabled(enabled);
}

void TouchControlsAdapter::Install() {
    // Stateless, so one instance for the whole process is safe across resets of the link.
    static TouchControlsAdapter instance;
    TouchControlsLink::Use(&instance);
}

}  // namespace shark
