#pragma once
// Hands the input layer's touch-controls switch to the game core, which reaches it only through
// ITouchControls. Install once when the game comes up, before the first level starts.

#include "core/TouchControlsLink.h"

namespace shark {

class TouchControlsAdapter : public ITouchControls {
public:
    void SetTouchControlsEnabled(bool enabled) override;

    static void Install();
};

}  // namespace shark
