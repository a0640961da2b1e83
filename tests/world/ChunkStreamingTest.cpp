// The streamed sea over a whole voyage, with the shipped templates and a real fish world: chunks appear
// ahead of the shark, sleep behind it and give their schools back, wake and refill when it returns, and
// nothing piles up over round trips or map rebuilds (fish, scene objects).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "core/GameBase.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "fishes/GameFishes.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/ecs/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "schools/BoidGroup.h"
#include "schools/FishLifecycleSetup.h"
#include "schools/FishWorld.h"
#include "world/GameMap.h"
#include "world/MapChunk.h"
#include "world/MapChunkSpawn.h"
#include "world/WorldSceneFixture.h"

namespace shark {
namespace {

class ChunkStreamingTest : public worldtest::WorldSceneFixture {
protected:
    void SetUp() override {
        WorldSceneFixture::SetUp();
        // Schools need the real fish atlas, so this voyage uses the shipped templates throughout.
        Resources::SetRoot(SHARK_RESOURCES);
        FishWorld::Install();
        InstallFishLifecycleSystems();
        GameConfig::InitDefaults();
        GameOptions::SetMission(2);  // schools everywhere, no hunters
        GameBase::Pause = false;
        Random::InitState(3);
        Map = GameObject::Create("Map")->AddComponent<GameMap>();
        Player = MakePlayer({0, 0, 0});
    }

    static std::map<int, int> FishByGroup() {
        std::map<int, int> out;
        FishWorld::Get().Query().Read<BoidGroup>().Build().ForEach<const BoidGroup>(
            [&](int, Entity, const BoidGroup& g) { ++out[g.group]; });
        return out;
    }

    static int FishIn(const std::map<int, int>& byGroup, const MapChunk& chunk) {
        int n = 0;
        for (const Ref<MapChunkSpawn>& s : chunk.Spawns())
            if (s && s->Group() > 0)
                if (auto it = byGroup.find(s->Group()); it != byGroup.end()) n += it->second;
        return n;
    }

    // The shark swims straight to `to` at 90 units/s and asks the streamer every 0.8 s, as it does.
    void SwimTo(const glm::vec3& to) {
        constexpr float Speed = 90.0f;
        constexpr int FramesPerCheck = 48;
        Transform& t = Player->GetTransform();
        while (true) {
            const glm::vec3 from = t.Position();
            const glm::vec3 d = to - from;
            const float step = Speed * static_cast<float>(FramesPerCheck) / 60.0f;
            const float left = glm::length(d);
            t.SetPosition(left <= step ? to : from + d / left * step);
            GameMap::CheckPlayerPosition(t.Position());
            Frames(FramesPerCheck);
            if (left <= step) return;
        }
    }

    // Long enough for a far chunk's distance check (5 s) and the fade of its schools (1 s).
    static void Linger() { Frames(7 * 60); }

    GameMap* Map = nullptr;
    PlayerTargetBehaviour* Player = nullptr;
};

TEST_F(ChunkStreamingTest, ChunksSleepBehindTheSharkAndRefillWhenItReturns) {
    GameMap::Init();
    Frames(2);
    MapChunk* origin = Map->ChunkAt(0, 0);
    ASSERT_NE(origin, nullptr);
    ASSERT_FALSE(origin->Spawns().empty());
    const int originFish = FishIn(FishByGroup(), *origin);
    ASSERT_GT(originFish, 0);

    int peak = 0;
    for (int trip = 0; trip < 3; ++trip) {
        SwimTo({1500, 0, 0});
        Linger();
        // Ahead and under the shark the sea exists; the origin, 1500 units behind, sleeps without fish.
        for (int x = 0; x <= 3; ++x) ASSERT_NE(Map->ChunkAt(x, 0), nullptr) << x;
        EXPECT_FALSE(origin->GetGameObject().ActiveSelf()) << trip;
        EXPECT_TRUE(Map->ChunkAt(3, 0)->GetGameObject().ActiveSelf()) << trip;
        EXPECT_EQ(FishIn(FishByGroup(), *origin), 0) << trip;

        SwimTo({0, 0, 0});
        Linger();
        EXPECT_TRUE(origin->GetGameObject().ActiveSelf()) << trip;
        EXPECT_FALSE(Map->ChunkAt(3, 0)->GetGameObject().ActiveSelf()) << trip;
        EXPECT_EQ(FishIn(FishByGroup(), *Map->ChunkAt(3, 0)), 0) << trip;
        // Every school back at most once: a refill holds what was left plus the spawner's few extras,
        // or one of its rare schools instead.
        const auto byGroup = FishByGroup();
        for (const Ref<MapChunkSpawn>& s : origin->Spawns()) {
            if (!s || s->Group() == 0) continue;
            const auto it = byGroup.find(s->Group());
            const int n = it == byGroup.end() ? 0 : it->second;
            EXPECT_GT(n, 0) << "group " << s->Group();
            EXPECT_LE(n, std::max(s->Current() + 11, 399)) << "group " << s->Group();
        }
        int all = 0;
        for (const auto& [group, n] : byGroup) all += n;
        peak = std::max(peak, all);
    }
    // Three round trips over the same four cells made four chunks: coming back only wakes them.
    EXPECT_EQ(Map->Chunks().size(), 4u);
    EXPECT_GT(peak, 0);
}

TEST_F(ChunkStreamingTest, RebuildsLeaveNoFishOrObjectsBehind) {
    std::vector<std::size_t> objects;
    std::vector<int> fish;
    for (int level = 0; level < 4; ++level) {
        // What a level start does: the old schools go, the map is built anew around the origin.
        GameFishes::RemoveAll();
        GameMap::Init();
        Frames(2);
        Player->GetTransform().SetPosition({0, 0, 0});
        SwimTo({700, 0, 300});
        SwimTo({0, 0, 0});
        Frames(90);  // fades of the previous level done
        objects.push_back(SceneRuntime::ObjectCount());
        fish.push_back(FishWorld::Get().EntityCount());
    }
    // The same place every level: the same chunks, so the same objects (the centre piece is any of
    // five reefs, each one object with its picture), and schools of the same budget.
    for (std::size_t i = 1; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i], objects[0]) << i;
        EXPECT_LT(fish[i], fish[0] * 2) << i;
    }
}

}  // namespace
}  // namespace shark
