#pragma once
// The player's shark as the game scene has it (Prefab/Player of the player fixtures: model holder,
// camera with the mask, energy particles, entity bridge), wearing the "shark" skin, reset for a level
// and unpaused, next to a fish controller with flock settings.

#include <gtest/gtest.h>

#include "SharksFixture.h"
#include "core/GameBase.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "platform/input/GameInput.h"
#include "platform/scene/Template.h"
#include "schools/BoidObstacleProxy.h"
#include "schools/BoidSystem.h"
#include "schools/ECSController.h"
#include "schools/ECSFlockSettings.h"
#include "schools/EntityBridge.h"
#include "schools/FishWorld.h"
#include "sharks/PlayerCamera.h"
#include "sharks/PlayerTargetBehaviour.h"

namespace shark::sharkstest {

class PlayerFixture : public SharksFixture {
protected:
    void SetUp() override {
        SharksFixture::SetUp();
        Resources::SetRoot(SHARK_SHARKS_FIXTURES "/player");
        FishWorld::Install();
        GameConfig::InitDefaults();
        GameObject* fish = GameObject::Create("Fish");
        Flock = fish->AddComponent<ECSFlockSettings>();
        fish->AddComponent<ECSController>()->flockSettings = Ref<ECSFlockSettings>(Flock);
        Player = SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        Player->UpdateFishSkin("shark");
        Player->Reset();
        GameBase::Pause = false;
    }

    PlayerTargetBehaviour* SpawnPlayer() {
        auto t = Template::Load("Prefab/Player");
        EXPECT_TRUE(t) << t.Error;
        if (!t) return nullptr;
        auto* p = Instantiate(*t.Value)->GetComponent<PlayerTargetBehaviour>();
        p->OnEndGame = [this] { ++Ends; };
        return p;
    }

    static void Kill(int type, const glm::vec3& at) {
        BoidSystem::FishKilled.Raise(BoidKilled{.group = 1, .type = type, .pos = at, .eater = {}});
    }
    glm::vec3 Position() const { return Player->GetTransform().Position(); }
    Transform& ModelTransform() const { return Player->Model->GetTransform(); }
    glm::vec3 CameraLocal() const { return Player->Camera->GetTransform().LocalPosition(); }

    ECSFlockSettings* Flock = nullptr;
    PlayerTargetBehaviour* Player = nullptr;
    int Ends = 0;
};

}  // namespace shark::sharkstest
