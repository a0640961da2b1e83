/*
 * Checks the boss's looks and its fight with the player: skin and colour, the distances at which
 * it notices, bites, flees or is swallowed, and its wandering when left alone. Most tests build on
 * BossFight, which spawns the boss, takes away its speed and pauses the game; a test then sets the
 * player's size and distance and steps frames to see the outcome. The relation between the two
 * sizes picks the branch: an equal player is bitten, a bigger one frightens the boss or swallows
 * it. Health, the eaten flag and the count of level ends show the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlayerFixture.h"
#include "platform/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/trigger/SphereTrigger.h"
#include "sharks/Boss.h"
#include "sharks/SharkDirection.h"
#include "sharks/SharkHead.h"

using namespace shark;
using shark::sharkstest::PlayerFixture;

namespace {

// A boss level with the boss held still at the origin and the player paused where a test puts it, so
// every distance is exact.
class BossFight : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        GameOptions::SetMission(9);
        PlayerTargetBehaviour::SpawnBoss();
        ASSERT_NE(PlayerTargetBehaviour::BossObject(), nullptr);
        TheBoss = PlayerTargetBehaviour::BossObject()->GetComponent<Boss>();
        ASSERT_NE(TheBoss, nullptr);
        // Without speed the boss stays where it is but can still turn and pick targets. The pause
        // holds the player where PlacePlayer puts it.
        TheBoss->MoveSpeed = 0.0f;
        GameBase::Pause = true;
    }
    void PlacePlayer(float size, float distance) {
        Player->Size = size;
        // The boss sits at the origin, so the x coordinate is the distance between the two.
        Player->GetTransform().SetPosition({distance, 0.0f, 0.0f});
    }

    Boss* TheBoss = nullptr;
};

struct SkinCase {
    int Index;
    const char* Skin;
};

class BossSkins : public PlayerFixture, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(BossSkins, ModelFollowsTheBossCounter) {
    EXPECT_EQ(std::string(Boss::SkinFor(GetParam().Index)), GetParam().Skin);
}

// Indexes 0 to 8 each have a skin of their own; 15 stands for everything past the end, which keeps
// the last one.
INSTANTIATE_TEST_SUITE_P(Table, BossSkins,
                         ::testing::Values(SkinCase{0, "shark"}, SkinCase{1, "foxshark"},
                                           SkinCase{2, "bonnethead"}, SkinCase{3, "hammerhead"},
                                           SkinCase{4, "sawfish"}, SkinCase{5, "threshershark"},
                                           SkinCase{6, "tigershark"}, SkinCase{7, "whaleshark"},
                                           SkinCase{8, "megalodon"}, SkinCase{15, "megalodon"}));

// Uses PlayerFixture directly because the boss counter has to be set before the spawn, and
// BossFight has already spawned its boss by the time a test body runs.
TEST_F(PlayerFixture, BossWearsTheSkinOfTheBossCounterInTheBossColour) {
    GameOptions::SetBoss(3);
    LogCapture log;
    PlayerTargetBehaviour::SpawnBoss();
    EXPECT_TRUE(log.Contains("[boss] Boss init: 3 skin:hammerhead"));
    GameObject* boss = PlayerTargetBehaviour::BossObject();
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->ChildCount(), 1u);
    Transform& model = boss->GetChild(0)->GetTransform();
    EXPECT_EQ(model.GetGameObject().Name(), "hammerhead");
    EXPECT_EQ(model.LocalScale(), glm::vec3(3.0f));
    EXPECT_EQ(boss->GetComponentInChildren<SpriteRenderer>()->Color, GameColors::Boss());
    // Passing true includes inactive objects. The model does carry the arrow, and the boss has to
    // keep it hidden.
    const auto markers = boss->GetComponentsInChildren<SharkDirection>(true);
    ASSERT_FALSE(markers.empty());
    for (const SharkDirection* d : markers)
        EXPECT_FALSE(d->GetGameObject().ActiveInHierarchy()) << "the player's arrow";
    const Boss* b = boss->GetComponent<Boss>();
    EXPECT_LE(std::abs(b->Target().x), b->MoveRadius);
    EXPECT_LE(std::abs(b->Target().z), b->MoveRadius);
    EXPECT_GE(b->TimeToMove(), 10.0f);
    EXPECT_LE(b->TimeToMove(), 20.0f);
    ASSERT_NE(b->Collider(), nullptr);
    EXPECT_EQ(b->Collider()->Radius, b->TargetDistance);
}

TEST_F(BossFight, EqualSizeKeepsBitingEveryFrame) {
    PlacePlayer(3.0f, 4.0f);
    const float health = Player->Health;
    Frames(1);
    ASSERT_EQ(TheBoss->TargetShark(), Player);
    // The bite repeats on each frame in reach and costs 10 health, so two frames cost 20.
    EXPECT_EQ(Player->Health, health - 10.0f);
    EXPECT_EQ(TheBoss->MoveSpeedBase, 0.0f);
    Frames(1);
    EXPECT_EQ(Player->Health, health - 20.0f);
    EXPECT_FALSE(TheBoss->SetDark());
}

struct EngageCase {
    float Size;
    float Distance;
    bool Registered;  // after the frame
    bool Swallowed;
};

// The fixture is built anew for each row, so an eaten boss in one row does not affect the next.
class BossEngagement : public BossFight, public ::testing::WithParamInterface<EngageCase> {};

TEST_P(BossEngagement, LeashAndSwallowRadii) {
    const EngageCase& c = GetParam();
    PlacePlayer(c.Size, c.Distance);
    Frames(1);
    EXPECT_EQ(TheBoss->TargetShark() != nullptr, c.Registered);
    EXPECT_EQ(TheBoss->Stopped(), c.Swallowed);
    EXPECT_EQ(GameOptions::LevelBossEaten, c.Swallowed);
    EXPECT_EQ(Ends, c.Swallowed ? 1 : 0);
}

// A bigger player swallows below 10 units: 9.9 does, 10.0 does not. It is let go somewhere between
// 10.9 and 11.1. An equal player is still noticed at 10.0 but not at 10.1, and swallows nothing at
// any distance here.
INSTANTIATE_TEST_SUITE_P(
    Radii, BossEngagement,
    ::testing::Values(EngageCase{3.2f, 9.9f, true, true}, EngageCase{3.2f, 10.0f, true, false},
                      EngageCase{3.2f, 10.9f, true, false}, EngageCase{3.2f, 11.1f, false, false},
                      EngageCase{3.0f, 9.9f, true, false}, EngageCase{3.0f, 10.0f, true, false},
                      EngageCase{3.0f, 10.1f, false, false}));

TEST_F(BossFight, SwallowedBossHangsInTheJawsAndStops) {
    PlacePlayer(3.2f, 5.0f);
    Frames(1);
    ASSERT_TRUE(TheBoss->Stopped());
    EXPECT_EQ(TheBoss->GetTransform().Parent(), &Player->SharkHead->GetTransform());
    EXPECT_EQ(GameOptions::LevelSharks, 1);
    EXPECT_EQ(TheBoss->MoveSpeedFactor, 0.0f);
    EXPECT_EQ(Player->EatEffect->ParticleCount(), 100);  // 200 asked, the emitter holds 100
    // The boss now hangs under the shark's head, so an unchanged local position means it moves
    // with the jaws and no longer on its own.
    const glm::vec3 local = TheBoss->GetTransform().LocalPosition();
    Frames(10);
    EXPECT_EQ(TheBoss->GetTransform().LocalPosition(), local);
}

TEST_F(BossFight, FleeingBossDarkensAndRunsAway) {
    // 10.5 lies in the band where a bigger player is noticed but cannot swallow yet, so the boss
    // flees.
    PlacePlayer(3.2f, 10.5f);
    Frames(1);
    EXPECT_TRUE(TheBoss->SetDark());
    // The flight point mirrors the player through the boss: with the boss at 0 and the player at
    // +10.5, it is -10.5.
    EXPECT_EQ(TheBoss->Target(), glm::vec3(-10.5f, 0.0f, 0.0f));
    EXPECT_EQ(TheBoss->CurrentRotateSpeed(), 2.0f);
    // The colour fades over three seconds; the extra frame makes sure the end value has been
    // reached.
    Frames(FramesFor(3.0f) + 1);
    EXPECT_EQ(TheBoss->GetGameObject().GetComponentInChildren<SpriteRenderer>()->Color, GameColors::Normal());
}

TEST_F(BossFight, BiteBelowZeroReleasesAndThePlayerEndsTheLevel) {
    PlacePlayer(3.0f, 4.0f);
    Player->Health = 5.0f;
    Frames(1);
    // One bite takes 5 - 10 = -5. Health is not stopped at zero, and the boss lets go in the same
    // frame.
    EXPECT_EQ(Player->Health, -5.0f);
    EXPECT_EQ(TheBoss->TargetShark(), nullptr);
    EXPECT_TRUE(TheBoss->Collider()->Enabled());
    EXPECT_EQ(Player->EatEffect->ParticleCount(), 0);
    // The boss bites even during the pause, but the level ends through the player, which has to
    // run a frame for that.
    GameBase::Pause = false;
    Frames(1);
    EXPECT_GE(Ends, 1);
}

TEST_F(BossFight, ProtectedPlayerIsNotNoticed) {
    PlacePlayer(3.0f, 4.0f);
    // Five frames are about 0.08 seconds, well inside the second of protection. At this size and
    // distance an unprotected player would be bitten on the first frame.
    Player->SetReviveSafeTime(1.0f);
    const float health = Player->Health;
    Frames(5);
    EXPECT_EQ(TheBoss->TargetShark(), nullptr);
    EXPECT_EQ(Player->Health, health);
}

TEST_F(BossFight, WandersToANewPointWhenTimeIsUp) {
    // Far outside the boss's reach, so nothing but the timer can change its target.
    PlacePlayer(3.0f, 500.0f);
    const glm::vec3 first = TheBoss->Target();
    const float wait = TheBoss->TimeToMove();
    // Stops half a second before the time is up; the full second further down then carries it half
    // a second past.
    Frames(FramesFor(wait - 0.5f));
    EXPECT_EQ(TheBoss->Target(), first);
    // Turned towards its point meanwhile.
    const glm::vec3 to = glm::normalize(first - TheBoss->GetTransform().Position());
    // A dot product of 0.999 allows an error of about 2.6 degrees.
    EXPECT_GT(glm::dot(TheBoss->GetTransform().Forward(), to), 0.999f);
    Frames(FramesFor(1.0f));
    EXPECT_NE(TheBoss->Target(), first);
}

}  // namespace
