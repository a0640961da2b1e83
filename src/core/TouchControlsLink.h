#pragma once
// The touch input's global switch: the virtual stick and buttons only answer while it is on.

#include "platform/Link.h"

namespace shark {

class ITouchControls {
public:
    virtual ~ITouchControls() = default;
    virtual void SetTouchControlsEnabled(bool enabled) = 0;
};

using TouchControlsLink = Link<ITouchControls>;

}  // namespace shark
