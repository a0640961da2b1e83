#pragma once
// BackKeyTarget: marks a screen that handles the platform's back key. The key goes to the top-most
// active target only (the screen drawn last), so with a dialog open over the shop the dialog closes
// first.

#include "platform/Notification.h"
#include "platform/scene/ComponentRegistry.h"

namespace shark {

class BackKeyTarget : public Component {
public:
    Notification<> OnBack;
};

}  // namespace shark
