#pragma once
// Shared by the map and spawn-point tests: headless 60 Hz frames, a profile in memory, scripted ads,
// the small chunk templates of fixtures/chunks, and an optional stand-in player's shark.

#include <gtest/gtest.h>

#include <memory>

#include "core/CoreComponents.h"
#include "core/GameOptions.h"
#include "fishes/FishesComponents.h"
#include "platform/Ads.h"
#include "platform/App.h"
#include "platform/PreferenceStore.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/fx/FxComponents.h"
#include "platform/render/GraphicsComponents.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/trigger/TriggerSystem.h"
#include "platform/ui/UiComponents.h"
#include "schools/SchoolsComponents.h"
#include "sharks/PlayerTargetBehaviour.h"
#include "sharks/SharksComponents.h"
#include "world/WorldComponents.h"

namespace shark::worldtest {

// What the world's templates name: the world's components and those of the folders below it.
inline void RegisterWorldSceneComponents() {
    RegisterUiComponents();
    RegisterGraphicsComponents();
    RegisterFxComponents();
    RegisterCoreComponents();
    RegisterSchoolsComponents();
    RegisterFishesComponents();
    RegisterSharksComponents();
    RegisterWorldComponents();
}

class WorldSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterWorldSceneComponents();
        Time::UseClock(std::make_unique<FixedClock>(1.0 / 60.0));
        Preferences::Use(std::make_unique<MemoryPreferenceStore>());
        SceneRuntime::Install();
        TriggerSystem::Install();
        Ads::UseScripted();
        Resources::SetRoot(SHARK_CHUNK_FIXTURES);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) App::RunFrame();
    }

    // The player's shark, held still: its own steps are off, its trigger is on.
    PlayerTargetBehaviour* MakePlayer(const glm::vec3& position) {
        GameObject* o = GameObject::Create("Player");
        o->GetTransform().SetPosition(position);
        auto* p = o->AddComponent<PlayerTargetBehaviour>();
        p->SetEnabled(false);
        return p;
    }
};

}  // namespace shark::worldtest
