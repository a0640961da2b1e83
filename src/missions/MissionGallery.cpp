/*
 * Builds the display once, in Start. It first swaps in the in-memory preference store and brings
 * up tuning values, options and missions, then fixes the level state, and last creates five cards
 * and rebuilds the track. That order is needed: GameMissions::Init wants the tuning values ready,
 * and the choice of main panel and the track depend on the mission index.
 */
#include "missions/MissionGallery.h"

#include <memory>

#include "core/CResources.h"
#include "core/GameBase.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "core/LevelTally.h"
#include "missions/GameMissions.h"
#include "missions/UILevels.h"
#include "missions/UIMission.h"
#include "platform/PreferenceStore.h"
#include "platform/Preferences.h"

namespace shark {

SHARK_REGISTER_COMPONENT(MissionGallery, "MissionGallery")

void MissionGallery::Describe(ComponentFields<MissionGallery>& f) {
    f.Add("Mission", &MissionGallery::Mission)
        .Add("LevelCoins", &MissionGallery::LevelCoins)
        .Add("Track", &MissionGallery::Track);
}

void MissionGallery::Start() {
    Preferences::Use(std::make_unique<MemoryPreferenceStore>());
    GameConfig::Init();
    GameOptions::Init();
    GameMissions::Init();
    GameOptions::SetMission(Mission);
    GameMissions::StartLevel();
    // Coins and the puffer counter are set after StartLevel, so nothing it does to the level's
    // state can undo them.
    LevelTally::SetCoins(LevelCoins);
    GameMissions::SetValue("puffer", 3);
    // A level in play, so the cards judge their goals.
    GameBase::Pause = false;

    // Gives null when the template is missing or has no UIMission; each call below tests for that.
    const auto card = [this](const char* path, float y) -> UIMission* {
        GameObject* o = CResources::Instantiate(path, &GetTransform());
        if (!o) return nullptr;
        UIMission* m = o->GetComponent<UIMission>();
        if (m) m->SetPosition(0.0f, y);
        return m;
    };
    if (UIMission* main =
            card(GameOptions::LevelIsBoss() ? "Prefab/UI/MissionIcon" : "Prefab/UI/MissionBar", -120.0f))
        main->SetMain();
    if (UIMission* bonus = card("Prefab/UI/Mission", -300.0f)) bonus->SetMission("puffer");
    if (UIMission* landmark = card("Prefab/UI/Mission", -480.0f)) landmark->SetMission("atlantis");
    if (UIMission* folded = card("Prefab/UI/Mission", -660.0f)) {
        folded->SetMission("whale");
        folded->MinimizeWindow(0.0f);
    }
    // Mirrors the first choice, so one bar and one icon appear whatever the level.
    if (UIMission* other =
            card(GameOptions::LevelIsBoss() ? "Prefab/UI/MissionBar" : "Prefab/UI/MissionIcon", -840.0f))
        other->SetMain();

    if (UILevels* track = Track.Get()) track->Generate();
}

}  // namespace shark
