#pragma once
// Hands GameMissions to the game core, which reaches the missions only through IMissions, and to the
// end-of-level analytics, which ask it whether the level's goal was met (IMissionJudge). Install once
// when the game comes up, before GameBase::InitGameBase; it also installs the owner of the landmarks'
// mission cards (MissionPanels).

#include "core/GameEvents.h"
#include "core/MissionsLink.h"

namespace shark {

class GameMissionsLink : public IMissions, public IMissionJudge {
public:
    void Init() override;
    void StartLevel() override;
    void IncValue(const std::string& key, int value) override;
    std::string CurrentEname() const override;
    bool Check() override;

    static void Install();
};

}  // namespace shark
