#pragma once
// MissionPanels: opens the bonus mission cards that landmarks ask for (IMissionPanel). Each card is a
// copy of "Prefab/UI/Mission" under the screen flow's object, so it is drawn over the HUD and lives
// until it has paid or the level ends (see UIMission). Without a screen flow in the scene (a test scene,
// a sandbox) there is nowhere to show it: the request is logged and dropped.

#include "core/MissionPanelLink.h"

namespace shark {

class MissionPanels : public IMissionPanel {
public:
    static constexpr const char* Template = "Prefab/UI/Mission";
    // A card fading in takes this long.
    static constexpr float FadeSeconds = 1.0f;

    void Show(const std::string& mission, glm::vec2 position, float autoMinimiseSeconds, bool fade) override;

    static void Install();
};

}  // namespace shark
