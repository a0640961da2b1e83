#include "missions/GameMissionsLink.h"

#include "missions/GameMissions.h"
#include "missions/MissionPanels.h"

namespace shark {

void GameMissionsLink::Init() {
    GameMissions::Init();
}

void GameMissionsLink::StartLevel() {
    GameMissions::StartLevel();
}

void GameMissionsLink::IncValue(const std::string& key, int value) {
    GameMissions::IncValue(key, value);
}

std::string GameMissionsLink::CurrentEname() const {
    return GameMissions::Mission().ename;
}

bool GameMissionsLink::Check() {
    return GameMissions::Check();
}

void GameMissionsLink::Install() {
    // Stateless, so one instance for the whole process is safe across resets of the link.
    static GameMissionsLink instance;
    MissionsLink::Use(&instance);
    MissionJudgeLink::Use(&instance);
    MissionPanels::Install();
}

}  // namespace shark
