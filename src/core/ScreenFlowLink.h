#pragma once
// What the game core asks of the screen-flow controller.

#include "platform/Link.h"

namespace shark {

class IScreenFlow {
public:
    virtual ~IScreenFlow() = default;
    // Plays the controller's tap sound.
    virtual void DoSoundTap() = 0;
};

using ScreenFlowLink = Link<IScreenFlow>;

}  // namespace shark
