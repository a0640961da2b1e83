// Spawn points: filling, counting kills of their own group, emptying with the bonus, refills after a
// sleep, and the arrow marker around the player's shark.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/GameBase.h"
#include "core/GameOptions.h"
#include "platform/RemoteSwitches.h"
#include "platform/scene/GameObject.h"
#include "platform/trigger/SphereTrigger.h"
#include "schools/BoidSystem.h"
#include "world/MapChunkSpawn.h"
#include "world/WorldSceneFixture.h"

namespace shark {
namespace {

// Each test drives spawn points through a small simulated world: it makes one, fills it with
// Spawn, raises kill events through BoidSystem, steps frames and then checks state, score, coins
// and scene objects. Kills change the count at once, while removal, the bonus and the pop-up only
// follow as frames run, so the order of Kill and Frames matters. Group numbers, the
// highlighted-marker flag and the level options are static, shared by all spawn points, and the
// group test relies on the counter starting at 1.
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

    // Raises one event per fish rather than one event for n, so a school crosses its threshold at
    // an exact fish and later kills arrive as separate events.
    static void Kill(int group, int n) {
        for (int i = 0; i < n; ++i) BoidSystem::KilledBoidTypeAt.Raise(group, 1, glm::vec3(0.0f));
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

// Half of 100 is 50, and the count must drop below it: 50 left is not ready, 49 is. From then on
// the count is frozen.
TEST_F(MapChunkSpawnTest, TheFiftyFirstFishEmptiesTheSchoolAndPaysOnce) {
    GameOptions::LevelCoinsScale = 2.0f;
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

    // The next frame removes the school and pays 50 points, and 100 coins with the scale at 2. The
    // pop-up comes about two seconds later.
    Frames(1);
    EXPECT_TRUE(s->Removed());
    EXPECT_FALSE(s->Collider()->Enabled());
    EXPECT_EQ(GameOptions::LevelScore, 50);
    EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 100.0f);
    EXPECT_EQ(PopUps(), 0);
    Frames(2 * 60 + 2);
    EXPECT_EQ(PopUps(), 1);
    for (GameObject* o : GameObject::RootObjects())
        if (o->Name() == "fx_fish_spawn") {
            // The pop-up takes its x from the spawn point but sits at height -50, not at the
            // school's own -120.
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

}  // namespace
}  // namespace shark
