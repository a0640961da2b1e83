#pragma once
// SharkDirection: marks the direction indicator inside a shark model. It has no data and no behaviour
// of its own; the player's shark finds it in its model and turns it towards the stick each frame.

#include "platform/scene/Component.h"

namespace shark {

class SharkDirection : public Component {};

}  // namespace shark
