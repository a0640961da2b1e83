#pragma once
// What landmarks ask of the mission panel's owner: open a mission panel. The owner instantiates
// "Prefab/UI/Mission" under the screen flow's object (local scale 1, at the origin, no rotation), sets
// the panel up and shows it.

#include <string>

#include <glm/vec2.hpp>

#include "platform/Link.h"

namespace shark {

class IMissionPanel {
public:
    virtual ~IMissionPanel() = default;
    // mission: the mission to show ("atlantis", or a special location's own); position: the panel's
    // anchored position; autoMinimiseSeconds: the panel folds away after this long; fade: fade it in.
    virtual void Show(const std::string& mission, glm::vec2 position, float autoMinimiseSeconds,
                      bool fade) = 0;
};

using MissionPanelLink = Link<IMissionPanel>;

}  // namespace shark
