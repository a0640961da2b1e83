// Group removal, the fade that follows it and removing every fish.

#include <gtest/gtest.h>

#include <vector>

#include "FishLifecycleFixture.h"
#include "schools/BoidLifetime.h"
#include "schools/BoidSystem.h"
#include "schools/FishLifecycleSetup.h"
#include "schools/FishWorld.h"
#include "schools/LifetimeSystem.h"
#include "schools/OnRequestSystem.h"
#include "schools/RemoveAllBoidsSystem.h"
#include "schools/RemoveGroupSystem.h"

namespace shark::test {
namespace {

// Checks how a fish leaves the world. RemoveGroup puts a BoidLifetime on the group's fish at once,
// LifeTimeBoidsSystem counts it down each frame and carries it into the sprite's alpha, and the
// buffer, which runs last, destroys the fish whose life has run out. Life falls by half the frame
// time, so a 1/64 s frame takes 1/128 and a fade from 1 lasts 128 frames. RemoveAllBoidsSystem
// runs only on request here and does not wait for a fade.
class FishFade : public FishLifecycleFixture {
protected:
    void SetUp() override {
        FishLifecycleFixture::SetUp();
        Systems<RemoveGroupSystem, LifeTimeBoidsSystem>();
    }
    RemoveGroupSystem& Removal() { return *Root.GetSystem<RemoveGroupSystem>(); }
};

TEST_F(FishFade, MarkedFishIsHalfFadedAfterOneSecondAndGoneAfterTwo) {
    // The stop booster slows the steering, never the fade.
    BoidSystem::TimeScale = 0.05f;
    const Entity fish = AddFish(2, 1, {0.2f, 0.4f, 0.6f, 1.0f});
    Removal().RemoveGroup(2);
    ASSERT_EQ(Fishes.GetComponent<BoidLifetime>(fish).life, 1.0f);

    Frames(64);
    EXPECT_EQ(Fishes.GetComponent<BoidLifetime>(fish).life, 0.5f);
    EXPECT_EQ(ColorOf(fish), glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(DrawnRgbaOf(fish), 0x80996633u) << "51, 102, 153 and half of 255 rounded to even";

    // After 127 frames life is 1/128, still above zero, so the fish remains; frame 128 brings it
    // to exactly zero, which already counts as expired.
    Frames(63);
    EXPECT_TRUE(Fishes.Exists(fish));
    Frames(1);
    EXPECT_FALSE(Fishes.Exists(fish));
}

// Alpha is set from life capped at 1, not scaled from the sprite's own alpha: 1.5 less 32/128
// leaves 1.25, and the starting alpha of 0.7 becomes 1.
TEST_F(FishFade, AlphaStaysOpaqueWhileLifeIsAboveOne) {
    const Entity fish = AddFish(2, 1, {0.2f, 0.4f, 0.6f, 0.7f});
    Fishes.AddComponent(fish, BoidLifetime{1.5f});
    Frames(32);
    EXPECT_EQ(Fishes.GetComponent<BoidLifetime>(fish).life, 1.25f);
    EXPECT_EQ(ColorOf(fish).a, 1.0f);
}

TEST_F(FishFade, DestructionWaitsForTheEndOfSimulationBuffer) {
    const Entity fish = AddFish(2);
    Fishes.AddComponent(fish, BoidLifetime{0.001f});
    // The systems are run by hand to look at the world between them. The clock has to advance
    // first to give the fade a frame time; one frame takes about 0.0078, more than the 0.001 of
    // life left.
    Time::BeginFrame();
    Root.GetSystem<LifeTimeBoidsSystem>()->OnUpdate();
    EXPECT_TRUE(Fishes.Exists(fish)) << "still drawn until the buffer plays back";
    Root.GetSystem<EndSimulationEntityCommandBufferSystem>()->OnUpdate();
    EXPECT_FALSE(Fishes.Exists(fish));
}

// A fish that already has a BoidLifetime must keep it: 32 frames leave 1 - 32/128 = 0.75, and a
// fresh mark from either call would put it back to 1.
TEST_F(FishFade, RepeatedRemovalDoesNotRestartAFade) {
    const Entity fish = AddFish(3);
    Removal().RemoveGroup(3);
    Frames(32);
    Removal().RemoveGroup(3);
    const int groups[] = {3};
    Removal().RemoveGroups(groups);
    EXPECT_EQ(Fishes.GetComponent<BoidLifetime>(fish).life, 0.75f);
}

TEST_F(FishFade, RemovalMarksOnlyTheNamedGroups) {
    std::vector<Entity> fish;
    for (int group = 1; group <= 5; ++group) fish.push_back(AddFish(group));
    // An empty list and a group without fish are both accepted and mark nothing.
    Removal().RemoveGroups({});
    Removal().RemoveGroup(9);
    for (Entity e : fish) {
        EXPECT_FALSE(Fishes.HasComponent<BoidLifetime>(e));
    }

    // The list is unsorted and names group 4 twice; neither may matter.
    const int groups[] = {4, 2, 4};
    Removal().RemoveGroups(groups);
    for (int group = 1; group <= 5; ++group) {
        const bool marked = group == 2 || group == 4;
        EXPECT_EQ(Fishes.HasComponent<BoidLifetime>(fish[static_cast<std::size_t>(group - 1)]), marked)
            << "group " << group;
    }
}

TEST_F(FishFade, RemoveAllTakesEveryFishFadingOrNotButNothingElse) {
    const Entity plain = AddFish(1);
    const Entity fading = AddFish(2);
    // At 0.9 this fish would outlast the single frame run below, so its end comes from the request
    // and not from its fade.
    Fishes.AddComponent(fading, BoidLifetime{0.9f});
    // A decoy with the fish's sprite and partition key but no group is not a fish.
    const Entity decoy = Fishes.CreateEntity();
    Fishes.SetSharedComponent(decoy, Boid{42});

    RunOnRequest<RemoveAllBoidsSystem>(Root);
    EXPECT_TRUE(Fishes.Exists(plain)) << "gone only when the buffer plays back";
    EXPECT_FALSE(Root.GetSystem<RemoveAllBoidsSystem>()->Enabled) << "the frame loop never runs it";

    Frames(1);
    EXPECT_FALSE(Fishes.Exists(plain));
    EXPECT_FALSE(Fishes.Exists(fading));
    EXPECT_TRUE(Fishes.Exists(decoy));

    // Asked again, the same system runs again.
    const Entity later = AddFish(1);
    RunOnRequest<RemoveAllBoidsSystem>(Root);
    Frames(1);
    EXPECT_FALSE(Fishes.Exists(later));
}

// With no buffer in the group to defer to, the fish is gone by the time RunOnRequest returns. A
// BoidGroup alone is enough to make the entity count as a fish.
TEST(FishRemovalAlone, RemoveAllWithoutAnEndOfSimulationBufferAppliesAtOnce) {
    World world;
    SystemGroup root(world);
    const Entity fish = world.CreateEntity();
    world.AddComponent(fish, BoidGroup{1, 1, 1.0f, 0.0f, 0.0f, 1.0f});
    RunOnRequest<RemoveAllBoidsSystem>(root);
    EXPECT_FALSE(world.Exists(fish));
}

TEST(FishRemovalInstalled, TheGamesFishWorldFadesAndRemovesFishOnce) {
    Time::UseClock(std::make_unique<FixedClock>(1.0 / 64.0));
    InstallFishLifecycleSystems();
    // A second set of systems would take 2/128 a frame and use up the whole life in 64 frames,
    // where the check below expects 0.5.
    InstallFishLifecycleSystems();
    SystemGroup& root = FishWorld::Simulation();
    World& world = FishWorld::Get();
    auto fish = [&world](int group) {
        const Entity e = world.CreateEntity();
        world.AddComponent(e, BoidGroup{group, 1, 1.0f, 0.0f, 0.0f, 1.0f});
        world.AddComponent(e, Sprite_Data{});
        return e;
    };
    const Entity leaving = fish(2);
    const Entity staying = fish(3);
    root.GetSystem<RemoveGroupSystem>()->RemoveGroup(2);
    auto frame = [&root] {
        Time::BeginFrame();
        root.Update();
    };
    for (int i = 0; i < 64; ++i) frame();
    // Installed twice, the fade still runs once per frame.
    EXPECT_EQ(world.GetComponent<BoidLifetime>(leaving).life, 0.5f);
    for (int i = 0; i < 64; ++i) frame();
    EXPECT_FALSE(world.Exists(leaving));

    RunOnRequest<RemoveAllBoidsSystem>(root);
    EXPECT_TRUE(world.Exists(staying));
    frame();
    EXPECT_FALSE(world.Exists(staying));
}

}  // namespace
}  // namespace shark::test
