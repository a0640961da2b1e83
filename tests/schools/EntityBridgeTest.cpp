/*
 * Exercises the link between a scene object and its entity in the fish world. The shared fixture
 * installs both runtimes and builds a shark with two proxies and a bridge; the tests then change
 * the object and read the result from the entity side. Checks made with no frame run in between
 * demand an immediate effect, while those after RunFrames cover work done in the frame, such as
 * following a moved transform or eating a fish.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "platform/App.h"
#include "platform/Time.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "schools/Boid.h"
#include "schools/BoidGroup.h"
#include "schools/BoidObstacle.h"
#include "schools/BoidObstacleProxy.h"
#include "schools/BoidProxy.h"
#include "schools/BoidSystem.h"
#include "schools/BoidTarget.h"
#include "schools/BoidTargetBehaviour.h"
#include "schools/BoidTargetProxy.h"
#include "schools/ECSController.h"
#include "schools/ECSFlockSettings.h"
#include "schools/EntityBridge.h"
#include "schools/FishWorld.h"
#include "schools/Lifetime.h"
#include "schools/LifetimeProxy.h"

namespace shark::test {
namespace {

void RunFrames(int n) {
    for (int i = 0; i < n; ++i) App::RunFrame();
}

class Bridges : public ::testing::Test {
protected:
    void SetUp() override {
        SceneRuntime::Install();
        FishWorld::Install();
        Shark = GameObject::Create("Shark");
        Shark->GetTransform().SetPosition({3.0f, 0.0f, 4.0f});
        Shark->AddComponent<BoidObstacleProxy>();
        Shark->AddComponent<LifetimeProxy>()->value = 2.5f;
        Bridge = Shark->AddComponent<EntityBridge>();
    }
    World& Fishes() { return FishWorld::Get(); }

    GameObject* Shark = nullptr;
    EntityBridge* Bridge = nullptr;
};

TEST_F(Bridges, EntityCarriesTheProxiesAndFollowsTheObject) {
    const Entity e = Bridge->GetEntity();
    ASSERT_TRUE(Fishes().Exists(e));
    EXPECT_TRUE(Fishes().HasComponent<BoidObstacle>(e));
    EXPECT_EQ(Fishes().GetComponent<Lifetime>(e).value, 2.5f);
    // No frame has run yet, so the position has to be on the entity as soon as the bridge has made
    // it.
    EXPECT_EQ(Fishes().GetComponent<LocalToWorld>(e).Position(), glm::vec3(3.0f, 0.0f, 4.0f));

    Shark->GetTransform().SetPosition({-7.0f, 1.0f, 2.0f});
    RunFrames(1);
    EXPECT_EQ(Fishes().GetComponent<LocalToWorld>(e).Position(), glm::vec3(-7.0f, 1.0f, 2.0f));
}

TEST_F(Bridges, DisablingRemovesTheEntityAndEnablingPutsItBack) {
    // The handle is copied before the bridge goes off, because GetEntity returns a null entity
    // from then on and the old one could no longer be checked.
    const Entity first = Bridge->GetEntity();
    Bridge->SetEnabled(false);
    EXPECT_FALSE(Fishes().Exists(first));
    EXPECT_TRUE(Bridge->GetEntity().IsNull());
    EXPECT_TRUE(EntityBridge::Active().empty());

    Bridge->SetEnabled(true);
    const Entity again = Bridge->GetEntity();
    ASSERT_TRUE(Fishes().Exists(again));
    EXPECT_TRUE(Fishes().HasComponent<BoidObstacle>(again));

    // Deactivating the whole object must have the same effect as disabling the bridge, though the
    // bridge's own enabled flag is not touched here.
    Shark->SetActive(false);
    EXPECT_FALSE(Fishes().Exists(again));
    Shark->SetActive(true);
    EXPECT_TRUE(Fishes().Exists(Bridge->GetEntity()));
    // After two off-and-on cycles, an entity left behind by either would push the count above 1.
    EXPECT_EQ(Fishes().EntityCount(), 1);
}

TEST_F(Bridges, ProxySwitchedOffLeavesTheEntityWithoutItsComponent) {
    // The entity is fetched anew for each check, so the test holds whether the bridge edits its
    // entity or replaces it.
    Shark->GetComponent<BoidObstacleProxy>()->SetEnabled(false);
    EXPECT_FALSE(Fishes().HasComponent<BoidObstacle>(Bridge->GetEntity()));
    Shark->GetComponent<BoidObstacleProxy>()->SetEnabled(true);
    EXPECT_TRUE(Fishes().HasComponent<BoidObstacle>(Bridge->GetEntity()));
}

TEST_F(Bridges, BridgedSharkEatsFishInTheSimulationPhase) {
    GameObject* controller = GameObject::Create("Controller");
    auto* settings = controller->AddComponent<ECSFlockSettings>();
    controller->AddComponent<ECSController>()->flockSettings = Ref<ECSFlockSettings>(settings);
    std::vector<BoidKilled> kills;
    // The handler writes to a local vector through a reference, so it is removed right after the
    // frame, ahead of the ASSERT that may leave the test early.
    const HandlerId id = BoidSystem::FishKilled.Add([&](const BoidKilled& kill) { kills.push_back(kill); });

    World& world = Fishes();
    const Entity fish = world.CreateEntity();
    // Places the fish 0.2 units from the shark, which SetUp put at (3, 0, 4).
    world.AddComponent(fish, LocalToWorld::FromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {3.2f, 0.0f, 4.0f}));
    world.SetSharedComponent(fish, Boid{42});
    world.AddComponent(fish, BoidGroup{5, 2, 0.0f, 3.0f, 4.0f, 1.0f});
    RunFrames(1);
    BoidSystem::FishKilled.Remove(id);

    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].group, 5);
    EXPECT_EQ(kills[0].eater, Bridge->GetEntity());  // the bridged shark is the eater
    EXPECT_FALSE(world.Exists(fish));
    EXPECT_TRUE(world.Exists(Bridge->GetEntity()));
    EXPECT_EQ(BoidSystem::NrOfObstacles, 1);
}

TEST_F(Bridges, WanderingTargetMovesAndSwitchesItsBridge) {
    // Built inactive, as a template copy is, so the periods are authored before the behaviour wakes.
    GameObject* target = GameObject::Create("Target");
    target->SetActive(false);
    target->GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    target->AddComponent<BoidTargetProxy>();
    auto* bridge = target->AddComponent<EntityBridge>();
    auto* wander = target->AddComponent<BoidTargetBehaviour>();
    wander->TimeLife = 1.0f;
    wander->TimeSleep = 1.0f;
    target->SetActive(true);
    EXPECT_TRUE(FishWorld::Get().HasComponent<BoidTarget>(bridge->GetEntity()));

    // Present for a period in [0.5, 1] s, then absent for one in [0.5, 1] s, then present again.
    RunFrames(1);
    const float s = static_cast<float>(Time::GameTime());
    // The path is an offset from the starting position, driven by game time: at s = 0 it would
    // give (100, 0, 10).
    const glm::vec3 expected = glm::vec3(100.0f, 0.0f, 0.0f) +
                               glm::vec3(std::sin(s * 2) * 10, std::sin(s * 2) * 10, std::cos(s * 2) * 10);
    EXPECT_NEAR(glm::distance(target->GetTransform().Position(), expected), 0.0f, 1e-3f);

    // Starts at 1 for the frame already run above. The cap of 200 ends the loop if the mode never
    // changes, and the upper bound below then fails.
    int framesPresent = 1;
    while (wander->Mode() == 0 && framesPresent < 200) {
        RunFrames(1);
        ++framesPresent;
    }
    // The bounds fit 60 frames a second: 0.5 s is 30 frames and 1 s is 60, with two frames of
    // slack at the top.
    EXPECT_GE(framesPresent, 30);
    EXPECT_LE(framesPresent, 62);
    EXPECT_FALSE(bridge->HasEntity());
    // Starts at 0, since the frame that switched the mode was already counted as present.
    int framesAbsent = 0;
    while (wander->Mode() == 1 && framesAbsent < 200) {
        RunFrames(1);
        ++framesAbsent;
    }
    EXPECT_GE(framesAbsent, 30);
    EXPECT_LE(framesAbsent, 62);
    EXPECT_TRUE(bridge->HasEntity());
}

}  // namespace
}  // namespace shark::test
