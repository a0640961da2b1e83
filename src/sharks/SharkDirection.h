#pragma once
// SharkDirection: marks the direction indicator inside a shark model. It has no data and no behaviour
// of its own; the player's shark finds it in its model and turns it towards the stick each frame.
//
// Hunters and the boss wear the same models, where the indicator would only be a fixed arrow in front
// of the head that means nothing: they hide it (HideIn).

#include "platform/scene/Component.h"

namespace shark {

class GameObject;

class SharkDirection : public Component {
public:
    // Switches off every indicator inside `model`.
    static void HideIn(GameObject& model);
};

}  // namespace shark
