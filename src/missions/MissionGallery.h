#pragma once
// MissionGallery: the scene "mission_gallery" lays the mission cards and the level track out on one
// screen, so their layout can be looked at (and screenshotted) without playing to each state: a main
// panel whose goal is met (its finish button showing), bonus cards with and without a reward, one folded
// into its corner badge, the other kind of main panel, and the menu's track (set up in the scene as the
// menu has it).
//
// The gallery plays on a profile of its own in memory, so looking at cards never changes a saved game.

#include "platform/scene/ComponentRegistry.h"

namespace shark {

class UILevels;

class MissionGallery : public Component {
public:
    // The level the main panel and the track show (0-based), and the coins collected this level.
    int Mission = 8;
    float LevelCoins = 300.0f;
    // The track of the scene, rebuilt for Mission.
    Ref<UILevels> Track;

    static void Describe(ComponentFields<MissionGallery>& f);

protected:
    void Start() override;
};

}  // namespace shark
