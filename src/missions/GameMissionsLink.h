#pragma once
// Hands GameMissions to the game core, which reaches the missions only through IMissions. Install once
// when the game comes up, before GameBase::InitGameBase.

#include "core/MissionsLink.h"

namespace shark {

class GameMissionsLink : public IMissions {
public:
    void Init() override;
    void StartLevel() override;
    void IncValue(const std::string& key, int value) override;
    std::string CurrentEname() const override;

    static void Install();
};

}  // namespace shark
