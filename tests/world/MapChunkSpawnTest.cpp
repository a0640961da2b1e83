// Spawn points: filling, counting kills of their own group, emptying with the bonus, refills after a
// sleep, and the arrow marker around the player's shark.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/GameBase.h"
#include "core/GameOptions.h"
#include "core/ScorePopup.h"
#include "platform/Log.h"
#include "platform/RemoteSwitches.h"
#include "platform/scene/GameObject.h"
#include "platform/trigger/SphereTrigger.h"
#include "schools/BoidGroup.h"
#include "schools/BoidSystem.h"
#include "schools/FishWorld.h"
#include "world/MapChunkSpawn.h"
#include "world/WorldSceneFixture.h"

namespace shark {
namespace {

class MapChunkSpawnTest : public worldtest::WorldSceneFixture {
protected:
    // Mission 2 is the neutral setting: its kills count and pay, whereas mission 19 ignores them
    // and mission 1 turns schools into targets.
    void SetUp() override {
        WorldSceneFixture::SetUp();
        GameOptions::SetMission(2);
        GameBase::Pause = false;
    }

    static MapChunkSpawn* MakeSpawn(const glm::vec3& position = {40, -120, 60}) {
        GameObject* o = GameObject::Create("Reef");
        o->GetTransform().SetPosition(position);
        return o->AddComponent<MapChunkSpawn>();
    }

    static void Kill(int group, int n) {
        for (int i = 0; i < n; ++i)
            BoidSystem::FishKilled.Raise(
                BoidKilled{.group = group, .type = 1, .pos = glm::vec3(0.0f), .eater = {}});
    }

    static void Switches(std::map<std::string, std::string> values) {
        RemoteSwitches::StartWaiting();
        RemoteSwitches::Deliver(std::move(values));
    }

    // Finds pop-ups by object name among the root objects, so one parented to another object would
    // not be counted.
    static int PopUps() {
        int n = 0;
        for (GameObject* o : GameObject::RootObjects()) n += o->Name() == "fx_fish_spawn";
        return n;
    }
};

// 100 fish is the smallest school that fills. One of 99 keeps group 0 and uses up no number, so
// the next school gets 2.
TEST_F(MapChunkSpawnTest, SmallSchoolsStayEmptyAndGroupsCountUp) {
    MapChunkSpawn* small = MakeSpawn();
    small->Spawn(99);
    EXPECT_EQ(small->Group(), 0);
    EXPECT_EQ(MapChunkSpawn::GroupLast(), 1);
    EXPECT_NE(small->Collider()->Radius, MapChunkSpawn::TriggerRadius);

    MapChunkSpawn* a = MakeSpawn();
    a->Spawn(100);
    MapChunkSpawn* b = MakeSpawn();
    b->Spawn(300);
    EXPECT_EQ(a->Group(), 2);
    EXPECT_EQ(b->Group(), 3);
    EXPECT_EQ(MapChunkSpawn::GroupLast(), 3);
    EXPECT_FLOAT_EQ(a->Min(), 50.0f);
    EXPECT_EQ(a->Current(), 100);
    EXPECT_FLOAT_EQ(a->Collider()->Radius, 300.0f);
    EXPECT_TRUE(a->Collider()->Enabled());
}

TEST_F(MapChunkSpawnTest, TheFiftyFirstFishEmptiesTheSchoolAndPaysOnce) {
    GameOptions::LevelCoinsScale = 2.0f;
    std::vector<std::string> popups;
    ScorePopup::OnRaised().Add([&popups](GameObject& effect, const std::string& text) {
        popups.push_back(effect.Name() + " " + text);
    });
    MapChunkSpawn* s = MakeSpawn();
    s->Spawn(100);
    Frames(1);
    Kill(s->Group() + 1, 80);  // another school
    Kill(0, 10);               // strays of no spawn point
    EXPECT_EQ(s->Current(), 100);
    Kill(s->Group(), 50);
    EXPECT_EQ(s->Current(), 50);
    EXPECT_FALSE(s->ReadyToRemove());
    Kill(s->Group(), 1);
    EXPECT_EQ(s->Current(), 49);
    EXPECT_TRUE(s->ReadyToRemove());
    Kill(s->Group(), 5);  // no longer counted
    EXPECT_EQ(s->Current(), 49);

    Frames(1);
    EXPECT_TRUE(s->Removed());
    EXPECT_FALSE(s->Collider()->Enabled());
    EXPECT_EQ(GameOptions::LevelScore, 50);
    EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 100.0f);
    EXPECT_EQ(PopUps(), 0);
    Frames(2 * 60 + 2);
    EXPECT_EQ(PopUps(), 1);
    // The "+50" goes to whatever label the effect carries, raised once on the effect itself.
    EXPECT_EQ(popups, std::vector<std::string>{"fx_fish_spawn +50"});
    for (GameObject* o : GameObject::RootObjects())
        if (o->Name() == "fx_fish_spawn") {
            EXPECT_FLOAT_EQ(o->GetTransform().Position().y, -50.0f);
            EXPECT_FLOAT_EQ(o->GetTransform().Position().x, 40.0f);
        }
    Frames(60);
    EXPECT_EQ(GameOptions::LevelScore, 50);
}

// Either flag alone is enough, so each pass sets one and clears the other. 150 kills would
// otherwise empty a school of 100.
TEST_F(MapChunkSpawnTest, GoldLevelsAndTheCoinsBoosterNeverEmptyASchool) {
    for (const bool levelGold : {true, false}) {
        GameOptions::LevelIsGold = levelGold;
        GameOptions::LevelAllFishIsGold = !levelGold;
        MapChunkSpawn* s = MakeSpawn();
        s->Spawn(100);
        Frames(1);
        Kill(s->Group(), 150);
        Frames(1);
        EXPECT_FALSE(s->ReadyToRemove()) << levelGold;
        EXPECT_FALSE(s->Removed()) << levelGold;
    }
    EXPECT_EQ(GameOptions::LevelScore, 0);
}

TEST_F(MapChunkSpawnTest, BossLevelsDoNotCountKills) {
    GameOptions::SetMission(19);
    MapChunkSpawn* s = MakeSpawn();
    s->Spawn(100);
    Kill(s->Group(), 100);
    EXPECT_EQ(s->Current(), 100);
}

// The threshold stays at half the first filling: 200 gives 100, so 140 - 41 = 99 empties it,
// though 99 is well above half of 140.
TEST_F(MapChunkSpawnTest, ARefilledSchoolPaysNoBonusButStillShowsThePopUp) {
    MapChunkSpawn* s = MakeSpawn();
    s->Spawn(200);
    Kill(s->Group(), 60);
    s->Respawn();  // the chunk woke up: 140 fish again
    EXPECT_TRUE(s->Respawned());
    EXPECT_EQ(s->Current(), 140);
    Kill(s->Group(), 41);
    EXPECT_TRUE(s->ReadyToRemove());
    Frames(2 * 60 + 3);
    EXPECT_TRUE(s->Removed());
    EXPECT_EQ(GameOptions::LevelScore, 0);
    EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 0.0f);
    EXPECT_EQ(PopUps(), 1);

    // Eaten below half: a later wake brings nothing back.
    const int before = s->Current();
    s->Respawn();
    EXPECT_EQ(s->Current(), before);
}

// The switch only drops the rewards; the school is still removed.
TEST_F(MapChunkSpawnTest, NoMapRevenueMeansNoBonusAndNoPopUp) {
    Switches({{"no_map_rev", "true"}});
    MapChunkSpawn* s = MakeSpawn();
    s->Spawn(100);
    Kill(s->Group(), 51);
    Frames(3 * 60);
    EXPECT_TRUE(s->Removed());
    EXPECT_EQ(GameOptions::LevelScore, 0);
    EXPECT_EQ(PopUps(), 0);
}

TEST_F(MapChunkSpawnTest, MarkerPointsFromTheSharkAndHidesWhenClose) {
    MapChunkSpawn* s = MakeSpawn({0, -120, 0});
    s->Spawn(300);
    PlayerTargetBehaviour* player = MakePlayer({200, 0, 0});
    Frames(2);
    GameObject* marker = s->Marker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Name(), "mg_2");
    EXPECT_EQ(marker->Parent(), &player->GetGameObject());
    EXPECT_FLOAT_EQ(marker->GetTransform().LocalScale().x, 2.0f);  // 300 fish: 300 / 300 + 1
    // Ring of radius 20 at camera height 0, on the side of the spawn point.
    const glm::vec3 local = marker->GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, -20.0f, 1e-4f);
    EXPECT_NEAR(local.z, 0.0f, 1e-4f);

    // The 130 is measured on the ground plane: the shark is 100 away there, but about 156 away
    // once the 120 of depth is included.
    player->GetTransform().SetPosition({100, 0, 0});  // within 130: hidden
    Frames(1);
    EXPECT_EQ(s->Marker(), nullptr);

    player->GetTransform().SetPosition({500, 0, 0});  // out of the trigger
    Frames(1);
    EXPECT_EQ(s->Marker(), nullptr);
    player->GetTransform().SetPosition({0, 0, 250});  // back in, on another side
    GameOptions::CameraSize = 140.0f;                 // the widest ring: 80
    Frames(2);
    ASSERT_NE(s->Marker(), nullptr);
    EXPECT_NEAR(s->Marker()->GetTransform().LocalPosition().z, -80.0f, 1e-3f);
}

// Both schools have a base scale of 150 / 300 + 1 = 1.5, and the one holding the highlight gets 1
// more.
TEST_F(MapChunkSpawnTest, OnlyOneSpawnPointHoldsTheHighlightedMarker) {
    Switches({{"impove_color", "true"}});
    GameOptions::SetMission(1);  // every school of this level holds gold fish: a target
    MapChunkSpawn* a = MakeSpawn({0, -120, 0});
    MapChunkSpawn* b = MakeSpawn({10, -120, 0});
    a->Spawn(150);
    b->Spawn(150);
    ASSERT_TRUE(a->HasTarget());
    ASSERT_TRUE(b->HasTarget());
    MakePlayer({200, 0, 0});
    Frames(2);
    ASSERT_NE(a->Marker(), nullptr);
    ASSERT_NE(b->Marker(), nullptr);
    EXPECT_FLOAT_EQ(a->Marker()->GetTransform().LocalScale().x, 2.5f);
    EXPECT_FLOAT_EQ(b->Marker()->GetTransform().LocalScale().x, 1.5f);
    EXPECT_TRUE(MapChunkSpawn::HasTargetUsed());
    // Removing the holder's marker frees the highlight even though the other spawn point still
    // shows its own marker.
    a->RemoveMarker();
    EXPECT_FALSE(MapChunkSpawn::HasTargetUsed());
}

// Schools that really reach the sea: the shipped fish atlas, so the fish a fill makes can be counted.
class SpawnPointSchoolTest : public MapChunkSpawnTest {
protected:
    void SetUp() override {
        MapChunkSpawnTest::SetUp();
        Resources::SetRoot(SHARK_RESOURCES);
    }

    // Fish per type in the group.
    static std::map<int, int> School(int group) {
        std::map<int, int> out;
        FishWorld::Get().Query().Read<BoidGroup>().Build().ForEach<const BoidGroup>(
            [&](int, Entity, const BoidGroup& g) {
                if (g.group == group) ++out[g.type];
            });
        return out;
    }

    static int Of(const std::map<int, int>& counts, int type) {
        const auto it = counts.find(type);
        return it == counts.end() ? 0 : it->second;
    }
};

TEST_F(SpawnPointSchoolTest, ASpawnPointThatNeverFilledStaysEmptyThroughItsWakes) {
    // Mission 1 adds four gold fish to every mix and mission 7 every special kind; ten wakes of an
    // empty point used to hand those out in group 0, with the odd rare school among them.
    for (const int mission : {1, 7}) {
        FishWorld::Reset();
        GameOptions::SetMission(mission);
        LogCapture log;
        MapChunkSpawn* s = MakeSpawn({0, -120, 0});
        s->Spawn(99);
        for (int wake = 0; wake < 10; ++wake) s->Respawn();
        EXPECT_EQ(FishWorld::Get().EntityCount(), 0) << mission;
        EXPECT_FALSE(log.Contains("Spawn:")) << mission;
        EXPECT_EQ(s->Group(), 0);
        EXPECT_EQ(s->Current(), 0);
        EXPECT_FALSE(s->Respawned());
        EXPECT_EQ(MapChunkSpawn::GroupLast(), 1);
        // No trigger either, so no arrow points at an empty reef.
        EXPECT_FALSE(s->Collider()->Enabled() && s->Collider()->Radius == MapChunkSpawn::TriggerRadius);
        PlayerTargetBehaviour* player = MakePlayer({200, 0, 0});
        Frames(2);
        EXPECT_EQ(s->Marker(), nullptr) << mission;
        Object::Destroy(&player->GetGameObject());
        Object::Destroy(&s->GetGameObject());
        Frames(1);
    }
}

TEST_F(SpawnPointSchoolTest, ARareSchoolIsCountedAsMadeAndEmptiedWhenHalfEaten) {
    // Fill and wake many points at mission 7 until every rare kind (3 gold, 4 power, 6 massive) has
    // replaced the mix at a first fill and at a wake. A rare school counts the fish it really holds;
    // a normal mix keeps counting the plain fish it was asked for.
    GameOptions::SetMission(7);
    struct Seen {
        int Fills = 0;
        int Wakes = 0;
        bool Emptied = false;
    };
    std::map<int, Seen> seen{{3, {}}, {4, {}}, {6, {}}};
    const auto done = [&] {
        for (const auto& [type, s] : seen)
            if (s.Fills == 0 || !s.Emptied) return false;
        return true;
    };
    PlayerTargetBehaviour* player = MakePlayer({200, 0, 0});
    int normalWakes = 0;
    for (int i = 0; i < 600 && !done(); ++i) {
        FishWorld::Reset();
        MapChunkSpawn* s = MakeSpawn({0, -120, 0});
        s->Spawn(150);
        std::map<int, int> made = School(s->Group());
        if (made.count(1) == 0) {
            ASSERT_EQ(made.size(), 1u);
            const int type = made.begin()->first, n = made.begin()->second;
            ++seen[type].Fills;
            EXPECT_EQ(s->Current(), n) << "fill of type " << type;
            EXPECT_EQ(s->Count(), 150) << "the reef's planned size stays";
            EXPECT_FLOAT_EQ(s->Min(), static_cast<float>(n) * 0.5f) << "fill of type " << type;
        } else {
            EXPECT_EQ(s->Current(), 150);
            EXPECT_FLOAT_EQ(s->Min(), 75.0f);
        }

        FishWorld::Reset();  // the chunk slept: its fish are gone
        const int before = s->Current();
        const float minBefore = s->Min();
        s->Respawn();
        made = School(s->Group());
        if (made.count(1) == 0) {
            ASSERT_EQ(made.size(), 1u);
            const int type = made.begin()->first, n = made.begin()->second;
            ++seen[type].Wakes;
            EXPECT_EQ(s->Current(), n) << "wake of type " << type;
            EXPECT_FLOAT_EQ(s->Min(), static_cast<float>(n) * 0.5f) << "wake of type " << type;
            if (!seen[type].Emptied) {
                // Half of it eaten empties it, and the arrow goes with it.
                Frames(2);
                ASSERT_NE(s->Marker(), nullptr) << type;
                Kill(s->Group(), n / 2);
                EXPECT_FALSE(s->ReadyToRemove()) << type << " after " << n / 2 << " of " << n;
                Kill(s->Group(), 1);
                EXPECT_TRUE(s->ReadyToRemove()) << type;
                Frames(1);
                EXPECT_TRUE(s->Removed()) << type;
                EXPECT_EQ(s->Marker(), nullptr) << type;
                EXPECT_FALSE(s->Collider()->Enabled()) << type;
                seen[type].Emptied = true;
            }
        } else {
            ++normalWakes;
            EXPECT_EQ(s->Current(), before);
            EXPECT_EQ(Of(made, 1), before);
            EXPECT_FLOAT_EQ(s->Min(), minBefore);
        }
        Object::Destroy(&s->GetGameObject());
        Frames(1);
    }
    for (const auto& [type, s] : seen) {
        EXPECT_GT(s.Fills, 0) << type;
        EXPECT_GT(s.Wakes, 0) << type;
        EXPECT_TRUE(s.Emptied) << type;
    }
    EXPECT_GT(normalWakes, 0);
    (void)player;
}

}  // namespace
}  // namespace shark
