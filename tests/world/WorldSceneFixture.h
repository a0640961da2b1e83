#pragma once
// Shared by the map and spawn-point tests: headless 60 Hz frames, a profile in memory, scripted ads,
// the small chunk templates of fixtures/chunks, and an optional stand-in player's shark.

#include <gtest/gtest.h>

#include <memory>

#include "core/GameOptions.h"
#include "platform/Ads.h"
#include "platform/App.h"
#include "platform/PreferenceStore.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/trigger/TriggerSystem.h"
#include "sharks/PlayerTargetBehaviour.h"

namespace shark::worldtest {

class WorldSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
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
