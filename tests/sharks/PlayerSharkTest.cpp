/*
 * Checks the player's shark by setting its public fields or raising an event, stepping a known
 * number of frames and reading the result. Fish kills arrive through Kill, steering through
 * GameInput, and level state through GameOptions and GameBase::Pause, which are shared by the
 * whole program. Eating raises the fish count, and the next frame turns that count into size,
 * speed, energy drain and camera height. The visible model and camera follow later through timed
 * tweens, so many tests check a value at once and its visual effect after a wait.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "PlayerFixture.h"
#include "core/BossLink.h"
#include "core/ChunkStreamerLink.h"
#include "core/GlobeLink.h"
#include "core/PlayerSharkLink.h"
#include "platform/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/TailAnimator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/trigger/SphereTrigger.h"
#include "schools/EntityBridge.h"
#include "sharks/FollowTarget.h"
#include "sharks/SharkDirection.h"
#include "sharks/SharkHead.h"

using namespace shark;
using shark::sharkstest::Frame;
using shark::sharkstest::PlayerFixture;

namespace {

// Expected drain as a share of the tank per second. The added 1 keeps it above zero with no fish
// eaten: (1/60)^0.25 / 60 is about 0.006, and 1000 fish give about 0.034.
float Drain(int fish) {
    return std::pow((static_cast<float>(fish) + 1.0f) / 60.0f, 0.25f) / 60.0f;
}

// --- fish killed near the shark ---

struct KillCase {
    float Distance;
    bool Eaten;
};

class PlayerKillDistance : public PlayerFixture, public ::testing::WithParamInterface<KillCase> {};

// The shark is moved away from the origin first, so a distance measured from the origin instead of
// from the shark would fail. The limit is inclusive: 10.0 is eaten and 10.01 is not.
TEST_P(PlayerKillDistance, TakesOnlyKillsWithinTenUnits) {
    Player->GetTransform().SetPosition({5.0f, 0.0f, 5.0f});
    Kill(1, glm::vec3(5.0f, 0.0f, 5.0f) + glm::vec3(0.0f, 0.0f, GetParam().Distance));
    EXPECT_EQ(Player->FishEated, GetParam().Eaten ? 1 : 0);
    EXPECT_EQ(GameOptions::LevelFishes, GetParam().Eaten ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Edge, PlayerKillDistance,
                         ::testing::Values(KillCase{0.0f, true}, KillCase{10.0f, true},
                                           KillCase{10.01f, false}));

// A kill during a pause must change neither the shark's own count nor the level's count, which are
// kept separately.
TEST_F(PlayerFixture, IgnoresKillsWhilePaused) {
    GameBase::Pause = true;
    Kill(1, Position());
    EXPECT_EQ(Player->FishEated, 0);
    EXPECT_EQ(GameOptions::LevelFishes, 0);
}

struct EatCase {
    int Type;
    bool Adventure;
    bool Gold;
    // Expected change in energy for one fish, starting from half a tank.
    float HealthGain;
    const char* Effect;  // spawned effect, or null
};

class PlayerEatsByType : public PlayerFixture, public ::testing::WithParamInterface<EatCase> {};

// Whatever the type, one fish adds one to the count and slows the shark by 0.008. Only the energy
// and the effect differ between the rows.
TEST_P(PlayerEatsByType, EnergyAndEffects) {
    const EatCase& c = GetParam();
    GameOptions::Adventure = c.Adventure;
    GameOptions::LevelIsGold = c.Gold;
    // Half a tank leaves room for the largest gain, 10.25, so the cap at HealthMax does not
    // distort the difference.
    Player->Health = Player->HealthMax * 0.5f;
    const float before = Player->Health;
    Kill(c.Type, Position());
    EXPECT_FLOAT_EQ(Player->Health - before, c.HealthGain);
    EXPECT_EQ(Player->FishEated, 1);
    EXPECT_EQ(Player->FishEatBoost(), 1.0f - 0.008f);
    if (c.Effect) {
        GameObject* fx = GameObject::Find(c.Effect);
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->GetTransform().Position(), Position());
        // Effects clear themselves away, so a long level does not pile them up.
        Frames(FramesFor(PlayerTargetBehaviour::EffectSeconds + 0.1f));
        EXPECT_EQ(GameObject::Find(c.Effect), nullptr);
    } else {
        // A row without an effect checks all three names, so a wrong effect is caught as well as
        // an unexpected one.
        for (const char* name : {"fx_bonus", "fx_power", "fx_buble_blast"})
            EXPECT_EQ(GameObject::Find(name), nullptr);
    }
}

// The last two rows repeat type 4 under other rules: adventure cuts its 10.25 to 0.25 and drops
// the effect, and a gold level gives no energy at all.
INSTANTIATE_TEST_SUITE_P(
    Types, PlayerEatsByType,
    ::testing::Values(EatCase{0, false, false, 0.75f, nullptr}, EatCase{1, false, false, 0.75f, nullptr},
                      EatCase{2, false, false, 0.25f, nullptr}, EatCase{3, false, false, 0.25f, "fx_bonus"},
                      EatCase{4, false, false, 10.25f, "fx_power"}, EatCase{5, false, false, 0.25f, nullptr},
                      EatCase{6, false, false, 2.25f, nullptr}, EatCase{7, false, false, 1.25f, nullptr},
                      EatCase{8, false, false, 2.25f, nullptr},
                      EatCase{9, false, false, 0.25f, "fx_buble_blast"},
                      EatCase{11, false, false, 0.25f, nullptr}, EatCase{4, true, false, 0.25f, nullptr},
                      EatCase{4, false, true, 0.0f, nullptr}));

// No frame is run between a kill and its checks, so the burst, its colour and the bite all have to
// start inside the kill event. The second kill shows that the colour is set anew for each fish.
TEST_F(PlayerFixture, EatingBurstsTheEatEffectInTheFishColourAndBites) {
    ParticleSystem* fx = Player->EatEffect.Get();
    ASSERT_NE(fx, nullptr);
    Kill(3, Position());
    EXPECT_EQ(fx->ParticleCount(), 3);
    EXPECT_EQ(fx->StartColor(), glm::vec4(glm::vec3(GameColors::Gold()), 0.7f));
    ASSERT_NE(Player->SharkHead.Get(), nullptr);
    EXPECT_TRUE(Player->SharkHead->Busy());
    Kill(1, Position());
    EXPECT_EQ(fx->StartColor(), glm::vec4(glm::vec3(GameColors::Power()), 0.7f));
}

// --- energy ---

class PlayerDrain : public PlayerFixture, public ::testing::WithParamInterface<int> {};

// Checks the rate against the formula first, then the energy really lost in one frame, with the
// stick at rest and pushed. Steering costs 1.2 times as much.
TEST_P(PlayerDrain, FollowsTheFishCountAndTheStick) {
    const int fish = GetParam();
    Player->FishEated = fish;
    Player->UpdateHealthDrain();
    EXPECT_FLOAT_EQ(Player->HealthDrain(), Drain(fish));
    // About 0.006 of the tank per second at the start, 0.034 at a thousand fish.
    EXPECT_NEAR(Player->HealthDrain(), fish == 0 ? 0.006f : 0.034f, 0.0005f);

    for (bool steering : {false, true}) {
        GameInput::SetStick(steering ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.0f));
        Player->Health = Player->HealthMax * 0.5f;
        const float before = Player->Health;
        // The maximum and the rate are read before the frame. With 1000 fish that same frame also
        // makes the shark grow, which raises HealthMax, while the loss is expected from the old
        // values.
        const float max = Player->HealthMax;
        const float drain = Player->HealthDrain();
        Frames(1);
        EXPECT_NEAR(before - Player->Health, max * (steering ? 1.2f : 1.0f) * drain * Frame, 1e-5f)
            << steering;
    }
}

INSTANTIATE_TEST_SUITE_P(Fish, PlayerDrain, ::testing::Values(0, 1000));

// Reset has to undo everything a level changes: the count, the tank, the size, the speed and the
// position. The drain is recomputed for zero fish, and its factor of 0.25 is the exponent used in
// Drain.
TEST_F(PlayerFixture, ResetRefillsFromTheEnergyUpgradeAndReloadsTheExponentAfterwards) {
    GameConfig::InitDefaults();
    Player->Health = 3.0f;
    Player->FishEated = 500;
    Player->Reset();
    EXPECT_EQ(Player->FishEated, 0);
    EXPECT_EQ(Player->HealthMax, static_cast<float>(GameOptions::UPowerCurrent()));
    EXPECT_EQ(Player->Health, Player->HealthMax);
    EXPECT_EQ(Player->Size, 1.4f);
    EXPECT_EQ(Player->SpeedMod(), 1.0f);
    EXPECT_FLOAT_EQ(Player->HealthDrain(), Drain(0));
    EXPECT_EQ(Player->HealthDrainFactor(), 0.25f);
    EXPECT_EQ(Position(), glm::vec3(0.0f));
}

struct EndCase {
    bool BossLevel;
    float Health;
    int Ends;
};

class PlayerEnergyEnd : public PlayerFixture, public ::testing::WithParamInterface<EndCase> {};

// The level ends at zero or below, on boss levels too. In the 0.001 row the tiny rest survives the
// frame because a boss level does not drain energy.
TEST_P(PlayerEnergyEnd, EmptyEnergyEndsTheLevelThatFrame) {
    GameOptions::SetMission(GetParam().BossLevel ? 9 : 3);
    Player->Health = GetParam().Health;
    Frames(1);
    EXPECT_EQ(Ends, GetParam().Ends);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayerEnergyEnd,
                         ::testing::Values(EndCase{false, 0.0f, 1}, EndCase{true, 0.0f, 1},
                                           EndCase{true, 0.001f, 0}, EndCase{false, -4.0f, 1}));

// The fixture's handler only counts and does not pause, so the end is reported again in each
// frame: three frames, three calls. A real handler has to set Pause to be called once. An empty
// handler must be tolerated as well.
TEST_F(PlayerFixture, EndGameRepeatsUntilPausedAndIsSafeWithoutAHandler) {
    Player->Health = 0.0f;
    Frames(3);
    EXPECT_EQ(Ends, 3);
    GameBase::Pause = true;
    Frames(2);
    EXPECT_EQ(Ends, 3);
    Player->OnEndGame = nullptr;
    Player->EndGame();
}

// Steers into one wall and then another for long enough to reach them. The arena spans -200 to 200
// on x and z, and the position is clamped to exactly the limit.
TEST_F(PlayerFixture, BossLevelNeitherDrainsNorLetsTheSharkLeaveTheArena) {
    GameOptions::SetMission(19);
    Player->Health = 20.0f;
    GameInput::SetStick({1.0f, -0.2f});
    Frames(FramesFor(30.0f));
    // The stick has been held for 30 s, and even so not the smallest amount of energy is gone.
    EXPECT_EQ(Player->Health, 20.0f);
    EXPECT_EQ(Position().x, 200.0f);
    EXPECT_GE(Position().z, -200.0f);

    GameInput::SetStick({-0.3f, -1.0f});
    Frames(FramesFor(40.0f));
    EXPECT_EQ(Position(), glm::vec3(Position().x, 0.0f, -200.0f));
    EXPECT_GE(Position().x, -200.0f);
}

// Zero energy would end a normal level in the first frame, and 5000 fish would give a size well
// above 1.4. Adventure has to switch off both, and the camera rise with them.
TEST_F(PlayerFixture, AdventureNeverEndsNorGrows) {
    GameOptions::Adventure = true;
    Player->Health = 0.0f;
    Player->FishEated = 5000;
    Frames(FramesFor(3.0f));
    EXPECT_EQ(Ends, 0);
    EXPECT_EQ(Player->Size, 1.4f);
    EXPECT_EQ(Player->SizeCameraY(), 0.0f);
}

// --- growth and camera ---

struct GrowCase {
    int Fish;
    float Size;
};

class PlayerGrowth : public PlayerFixture, public ::testing::WithParamInterface<GrowCase> {};

// The count is set directly and one frame is run, so the size has to be derived from the total,
// even when that skips several steps at once.
TEST_P(PlayerGrowth, SizeStepsWithTheFishEaten) {
    Player->FishEated = GetParam().Fish;
    Frames(1);
    EXPECT_FLOAT_EQ(Player->Size, GetParam().Size);
}

// The pairs 19/20 and 31547/31548 sit on either side of a step. The last row shows that growth
// stops at 4.8.
INSTANTIATE_TEST_SUITE_P(Steps, PlayerGrowth,
                         ::testing::Values(GrowCase{19, 1.4f}, GrowCase{20, 1.6f}, GrowCase{100, 2.2f},
                                           GrowCase{792, 3.2f}, GrowCase{31547, 4.6f}, GrowCase{31548, 4.8f},
                                           GrowCase{2000000, 4.8f}));

// Goes through real kills, unlike the table above, to tie one step to all its consequences. The
// twentieth fish triggers it, and the values follow in the next frame.
TEST_F(PlayerFixture, FirstGrowthStepRaisesSpeedEnergyAndFlightRangeAndScalesTheModelLater) {
    const float base = Player->HealthBase();
    for (int i = 0; i < 19; ++i) Kill(2, Position());
    Frames(1);
    EXPECT_EQ(Player->Size, 1.4f);
    Kill(2, Position());
    Frames(1);
    EXPECT_FLOAT_EQ(Player->Size, 1.6f);
    // 41 is 2 * 20 + 1, so the speed factor becomes 1 + 1.613 / 20, about 1.08. In the next line
    // log10(1.6) is 0.204, which makes the tank about a fifth larger than its base.
    EXPECT_FLOAT_EQ(Player->SpeedMod(), 1.0f + std::log10(41.0f) / 20.0f);
    EXPECT_FLOAT_EQ(Player->HealthMax, base * (1.0f + std::log10(1.6f)));
    EXPECT_FLOAT_EQ(Player->HealthDrain(), Drain(20));
    // Fish keep a greater distance from a larger shark: 3 * 1.6 + 30 = 34.8.
    EXPECT_FLOAT_EQ(Flock->avoidDistanceObstacles, 3.0f * 1.6f + 30.0f);
    // The model follows after a second's pause, over a second.
    Frames(FramesFor(0.9f));
    EXPECT_FLOAT_EQ(ModelTransform().LocalScale().x, 1.4f);
    Frames(FramesFor(1.2f));
    EXPECT_FLOAT_EQ(ModelTransform().LocalScale().x, 1.6f);
}

struct CameraCase {
    int Fish;
    float Rise;
};

class PlayerCameraHeight : public PlayerFixture, public ::testing::WithParamInterface<CameraCase> {};

// The target rise is known after one frame, but the camera itself stays at 120 for two seconds.
// The checks fall at about 1.8 s, still waiting, and 3.1 s, arrived.
TEST_P(PlayerCameraHeight, RisesInStepsAfterTwoSeconds) {
    Player->FishEated = GetParam().Fish;
    Frames(1);
    EXPECT_EQ(Player->SizeCameraY(), GetParam().Rise);
    EXPECT_EQ(GameOptions::CameraSize, GetParam().Rise);
    Frames(FramesFor(1.8f));
    EXPECT_EQ(CameraLocal().y, 120.0f);
    Frames(FramesFor(1.3f));
    EXPECT_FLOAT_EQ(CameraLocal().y, 120.0f + GetParam().Rise);
}

INSTANTIATE_TEST_SUITE_P(Steps, PlayerCameraHeight,
                         ::testing::Values(CameraCase{0, 0.0f}, CameraCase{1, 10.0f}, CameraCase{40, 20.0f},
                                           CameraCase{300, 31.0f}, CameraCase{1000000, 140.0f}));

// The fish count survives a revive, so the logical size drops to 1.4 and is back at 2.2 one frame
// later. The visible model and camera still play the whole way down and up again.
TEST_F(PlayerFixture, ReviveShrinksThenRegrowsToTheEarnedSize) {
    Player->FishEated = 100;
    // Long enough for both tweens to finish: the model needs about 2 s and the camera about 3 s.
    // 100 fish raise the camera by 25, from 120 to 145.
    Frames(FramesFor(3.5f));
    ASSERT_FLOAT_EQ(Player->Size, 2.2f);
    ASSERT_FLOAT_EQ(ModelTransform().LocalScale().x, 2.2f);
    ASSERT_FLOAT_EQ(CameraLocal().y, 145.0f);

    Player->Health = 1.0f;
    Player->Revive();
    EXPECT_EQ(Player->Size, 1.4f);
    EXPECT_EQ(Player->FishEated, 100);
    // The refill goes to the base tank, not to the larger one the shark had earned by growing.
    EXPECT_EQ(Player->Health, Player->HealthBase());
    EXPECT_EQ(GameOptions::CameraSize, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Player->Size, 2.2f);
    EXPECT_EQ(GameOptions::CameraSize, 25.0f);
    // The model is back at its small scale by now, although Size already says 2.2. The camera is
    // down after another 0.6 s, and only then does the growth follow.
    Frames(FramesFor(0.6f));
    EXPECT_FLOAT_EQ(ModelTransform().LocalScale().x, 1.4f);
    Frames(FramesFor(0.6f));
    EXPECT_FLOAT_EQ(CameraLocal().y, 120.0f);
    Frames(FramesFor(2.0f));
    EXPECT_FLOAT_EQ(ModelTransform().LocalScale().x, 2.2f);
    EXPECT_FLOAT_EQ(CameraLocal().y, 145.0f);
}

// --- protection ---

TEST_F(PlayerFixture, ProtectionHidesTheSharkThenTheCountdownStopsAtMinusOne) {
    Player->SetReviveSafeTime(5.0f);
    ASSERT_NE(Player->Collider(), nullptr);
    EXPECT_FALSE(Player->Collider()->Enabled());
    EXPECT_TRUE(Player->UnderProtection());
    Frames(FramesFor(4.9f));
    EXPECT_FALSE(Player->Collider()->Enabled());
    Frames(FramesFor(0.2f));
    EXPECT_TRUE(Player->Collider()->Enabled());
    EXPECT_FALSE(Player->UnderProtection());
    Frames(FramesFor(1.1f));
    const float stopped = Player->ReviveSafeTime();
    EXPECT_LE(stopped, -1.0f);
    // The countdown may overshoot -1 by at most one frame. The factor 1.01 allows for rounding.
    EXPECT_GT(stopped, -1.0f - Frame * 1.01f);
    Frames(10);
    EXPECT_EQ(Player->ReviveSafeTime(), stopped);
    EXPECT_TRUE(Player->Collider()->Enabled());
}

TEST_F(PlayerFixture, AFrameJumpingPastMinusHalfLeavesTheTriggerOff) {
    Player->SetReviveSafeTime(0.1f);
    // Each frame now lasts 0.7 s, so the timer goes from 0.1 to -0.6 and then to -1.3. It is past
    // -1 there, so the two remaining frames leave it unchanged.
    Time::UseClock(std::make_unique<FixedClock>(0.7));
    Frames(1);
    EXPECT_NEAR(Player->ReviveSafeTime(), -0.6f, 1e-6f);
    EXPECT_FALSE(Player->Collider()->Enabled());
    Frames(3);
    EXPECT_NEAR(Player->ReviveSafeTime(), -1.3f, 1e-6f);
    EXPECT_FALSE(Player->Collider()->Enabled());
    EXPECT_FALSE(Player->UnderProtection());
}

// --- hunters ---

TEST_F(PlayerFixture, EatingAHunterPaysAndNearlyStopsTheSharkForUnderASecond) {
    Shark* hunter = GameObject::Create("Hunter")->AddComponent<Shark>();
    hunter->Size = 2.0f;
    hunter->FishEated = 11;
    hunter->Price = 100.0f;
    GameOptions::LevelCoinsScale = 2.0f;
    Player->Health = 10.0f;
    Player->FishEated = 5;
    Player->EatShark(*hunter);
    EXPECT_EQ(Player->Health, 50.0f);
    EXPECT_EQ(Player->FishEated, 8);
    EXPECT_LE(Player->FishEatBoost(), 0.3f);
    EXPECT_EQ(GameOptions::LevelCoins, 200.0f);
    EXPECT_EQ(GameOptions::LevelScore, 22);
    EXPECT_EQ(GameOptions::LevelSharks, 1);
    Frames(FramesFor(0.7f));
    // After 0.7 s the speed is back to 1 within a tolerance, and the next frame must bring it to
    // exactly 1.
    EXPECT_NEAR(Player->FishEatBoost(), 1.0f, 1e-5f);
    Frames(1);
    EXPECT_EQ(Player->FishEatBoost(), 1.0f);

    Player->BiteByShark(*hunter);
    EXPECT_EQ(Player->FishEatBoost(), 0.8f);
    Player->EatShark(*hunter);
    // A bite alone slows to 0.8, but after eating a hunter the stronger slowdown of 0.3 must stay.
    // The lower value wins, whatever the order.
    Player->BiteByShark(*hunter);
    EXPECT_EQ(Player->FishEatBoost(), 0.3f);
}

// --- steering ---

TEST_F(PlayerFixture, StickTurnsAndSpeedsUpTheShark) {
    GameInput::SetStick({1.0f, 0.0f});
    Frames(1);
    // The model turns at most 60 degrees a frame.
    const glm::quat q = ModelTransform().LocalRotation();
    // Twice the arc cosine of w is the angle of a rotation: 60 degrees means w = cos 30, about
    // 0.866. The absolute value treats q and -q alike, and min keeps a rounding excess above 1
    // from giving NaN.
    EXPECT_NEAR(glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(q.w)))), 60.0f, 0.01f);
    const glm::vec3 dirEuler =
        Player->GetComponentInChildren<SharkDirection>()->GetTransform().LocalEulerAngles();
    EXPECT_NEAR(dirEuler.x, 10.0f, 1e-3f);
    EXPECT_NEAR(dirEuler.y, 20.0f, 1e-3f);

    Frames(FramesFor(2.0f));
    EXPECT_NEAR(Player->newAngle, -90.0f, 0.5f);
    EXPECT_EQ(Player->boostSpeed, 2.0f);
    EXPECT_GT(Position().x, 40.0f);
    const glm::quat lying = Transform::EulerToQuat({90.0f, 0.0f, -90.0f});
    const float off = std::abs(glm::dot(ModelTransform().LocalRotation(), lying));
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // this limit allows the model to be off by one degree.
    EXPECT_GT(off, std::cos(glm::radians(0.5f)));
    ParticleSystem* hp = Player->HealthParticle.Get();
    ASSERT_NE(hp, nullptr);
    EXPECT_FLOAT_EQ(hp->EmissionRate(), 30.0f);
    auto* tail = Player->GetComponentInChildren<TailAnimator>();
    EXPECT_FLOAT_EQ(tail->WavingSpeed, 8.0f);

    // A combo raises the ceiling for a while.
    Player->SetBoostPower(1.3f);
    Frames(1);
    EXPECT_GT(Player->boostSpeed, 2.0f);

    GameInput::SetStick({0.0f, 0.0f});
    Frames(FramesFor(2.0f));
    EXPECT_EQ(Player->boostSpeed, 1.0f);
    GameBase::Pause = true;
    Frames(1);
    // The tail keeps moving during a pause, at half the speed it had at full boost.
    EXPECT_FLOAT_EQ(tail->WavingSpeed, 4.0f);
    EXPECT_FLOAT_EQ(tail->WavingRange, 10.0f);
}

// A stick pointing straight back asks for a half turn, where the axis is not defined and
// normalising a zero vector would give NaN. A NaN in the position or angle would then spread to
// the frames that follow.
TEST_F(PlayerFixture, StickAgainstTheHeadingStopsTurningWithoutBreaking) {
    GameInput::SetStick({0.0f, -0.5f});
    Frames(3);
    EXPECT_FALSE(std::isnan(Position().x) || std::isnan(Position().z));
    EXPECT_FALSE(std::isnan(Player->newAngle));
}

// --- the world check ---

struct CountingWorld final : IGlobe, IChunkStreamer {
    void ResetTravel() override {}
    void UpdatePlayerPosition(const glm::vec3& p, LandPull& pull) override {
        ++GlobeCalls;
        Last = p;
        pull.Active = Land;
        pull.Target = {100.0f, 0.0f, 0.0f};
    }
    bool InsideLand(float, float) const override { return false; }
    void SavePosition() override {}
    void CheckPlayerPosition(const glm::vec3&) override { ++ChunkCalls; }
    void Rebuild() override {}
    int GlobeCalls = 0;
    int ChunkCalls = 0;
    bool Land = true;
    glm::vec3 Last{0.0f};
};

// The check runs on a timer of its own that a pause does not stop, and asks the globe and the map
// equally often. The correction is stored while paused and moves the shark once play goes on.
TEST_F(PlayerFixture, WorldCheckEveryEightTenthsEvenWhilePausedAndLandPullsTheShark) {
    CountingWorld world;
    GlobeLink::Use(&world);
    ChunkStreamerLink::Use(&world);
    GameBase::Pause = true;
    Frames(120);
    EXPECT_EQ(world.GlobeCalls, 3);
    EXPECT_EQ(world.ChunkCalls, 3);
    EXPECT_TRUE(Player->MapCorrect());
    EXPECT_EQ(Player->MapCorrection(), glm::vec3(100.0f, 0.0f, 0.0f));

    GameBase::Pause = false;
    // The stick is not touched, so the movement along x comes from the land's pull.
    Frames(30);
    EXPECT_GT(Position().x, 0.5f);
    // The links hold the address of the local world, so both are cleared before the function
    // returns.
    GlobeLink::Reset();
    ChunkStreamerLink::Reset();
}

// --- skins ---

struct SkinCase {
    const char* Skin;
    float Speed, HealthSpend, BoostMax, AngleMove, Avoid, KillRadius;
    bool HasModel;
};

class PlayerSkins : public PlayerFixture, public ::testing::WithParamInterface<SkinCase> {};

// Puts on one skin per row and checks the values, the flock settings and the model. A name without
// a model still gets a full set of values and has to leave the shark usable.
TEST_P(PlayerSkins, LoadsTheModelAndItsValues) {
    const SkinCase& c = GetParam();
    LogCapture log;
    // No row expects 1, so the old value cannot pass for one written by the skin.
    Flock->avoidDistanceObstacles = 1.0f;
    Player->UpdateFishSkin(c.Skin);
    EXPECT_TRUE(log.Contains(std::string("[player] skin:") + c.Skin));
    EXPECT_EQ(Player->SkinName(), c.Skin);
    EXPECT_EQ(Player->Speed, c.Speed);
    EXPECT_EQ(Player->HealthSpend, c.HealthSpend);
    EXPECT_EQ(Player->boostSpeedMax, c.BoostMax);
    EXPECT_EQ(Player->AngleMove(), c.AngleMove);
    EXPECT_EQ(Flock->avoidDistanceObstacles, c.Avoid);
    EXPECT_EQ(Flock->obstacleKillRadius, c.KillRadius);
    // Stops the test on a mismatch, as the lines below dereference the model.
    ASSERT_EQ(Player->FishObject() != nullptr, c.HasModel);
    if (!c.HasModel) {
        EXPECT_EQ(Player->SharkHead.Get(), nullptr);
        Player->SetFishColor({1, 0, 0, 1}, 0.5f);  // nothing to tint
        return;
    }
    EXPECT_EQ(Player->FishObject()->GetTransform().Parent(), &ModelTransform());
    EXPECT_EQ(Player->FishObject()->GetTransform().LocalPosition(), glm::vec3(0.0f));
    ASSERT_NE(Player->FishRenderer(), nullptr);
    EXPECT_EQ(Player->FishRenderer()->SortingOrder, 11);
    EXPECT_EQ(Player->FishRenderer()->Color, GameColors::Shark());
    EXPECT_NE(Player->SharkHead.Get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerSkins,
                         ::testing::Values(SkinCase{"hammerhead", 22, 1.1f, 2.2f, 10, 30, 5, true},
                                           SkinCase{"foxshark", 30, 1.5f, 1.8f, 4, 30, 4, true},
                                           SkinCase{"sawfish", 30, 1.8f, 1.5f, 10, 30, 4, true},
                                           SkinCase{"megalodon", 20, 1, 2, 5, 20, 6, true},
                                           SkinCase{"no_such_skin", 25, 1.2f, 2, 8, 30, 5, false}));

// 99 is a marker: loading the skin again would overwrite it. Choosing another skin then destroys
// the old model at once, without waiting for a frame.
TEST_F(PlayerFixture, ReselectingTheWornSkinChangesNothing) {
    GameObject* model = Player->FishObject();
    Player->Speed = 99.0f;
    LogCapture log;
    Player->UpdateFishSkin("shark");
    EXPECT_EQ(Player->FishObject(), model);
    EXPECT_EQ(Player->Speed, 99.0f);
    EXPECT_FALSE(log.Contains("[player] skin:"));

    Player->UpdateFishSkin("hammerhead");
    EXPECT_FALSE(model->IsAlive());
    EXPECT_EQ(Player->FishObject()->Name(), "hammerhead");
}

// The follower belongs to the skin and not to the shark's transform. It starts at the shark's
// position but has no parent, so it can fall behind and must be moved and removed separately.
TEST_F(PlayerFixture, SealSkinBringsAFollowerThatGoesWithTheSkin) {
    Player->GetTransform().SetPosition({7.0f, 0.0f, 3.0f});
    Player->UpdateFishSkin("seal");
    GameObject* baby = Player->FishBabyObject();
    ASSERT_NE(baby, nullptr);
    EXPECT_EQ(baby->GetTransform().Position(), glm::vec3(7.0f, 0.0f, 3.0f));
    EXPECT_EQ(baby->GetTransform().Parent(), nullptr);
    auto* follow = baby->GetComponent<FollowTarget>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->Target.Get(), Player);

    // Left behind, it hurries after the shark; close by, it swims at its own pace.
    Player->GetTransform().SetPosition({7.0f, 0.0f, 203.0f});
    Frames(1);
    const float farBoost = follow->LastBoost();
    EXPECT_GT(farBoost, 1.5f);
    // Resetting the position takes the follower along to the origin, so the gap closes and its
    // boost falls in the next frame.
    Player->ResetPosition();
    EXPECT_EQ(baby->GetTransform().Position(), glm::vec3(0.0f));
    Frames(1);
    EXPECT_LT(follow->LastBoost(), farBoost);
    Player->UpdateFishSkin("shark");
    EXPECT_FALSE(baby->IsAlive());
    EXPECT_EQ(Player->FishBabyObject(), nullptr);
}

// --- colour flashes ---

TEST_F(PlayerFixture, ColourFlashReturnsToTheSharkColour) {
    const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
    Player->SetFishColor(red, 0.8f);
    // Stops just short of the 0.8 s, with the colour almost at red, hence the tolerance of 0.02.
    // The way back is complete after another 0.55 s and ends on exactly the shark colour.
    Frames(FramesFor(0.78f));
    const glm::vec4 flashed = Player->FishRenderer()->Color;
    EXPECT_NEAR(flashed.r, 1.0f, 0.02f);
    EXPECT_NEAR(flashed.g, 0.0f, 0.02f);
    Frames(FramesFor(0.55f) + 1);
    EXPECT_EQ(Player->FishRenderer()->Color, GameColors::Shark());

    Player->SetRandomFishColor(0.2f);
    Frames(FramesFor(0.2f) + 1);
    const glm::vec4 c = Player->FishRenderer()->Color;
    // Each colour channel is drawn from 0.5 to 1, so a random colour is never dark, and the alpha
    // stays at 1.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(c[i], 0.5f);
        EXPECT_LE(c[i], 1.0f);
    }
    EXPECT_EQ(c.a, 1.0f);
}

// --- the core's links ---

TEST_F(PlayerFixture, CoreReachesTheSharkThroughItsLinksWhileItLives) {
    IPlayerShark* link = PlayerSharkLink::Get();
    ASSERT_NE(link, nullptr);
    ASSERT_NE(BossLink::Get(), nullptr);

    link->SetControllerEnabled(false);
    EXPECT_FALSE(Player->Enabled());
    link->SetControllerEnabled(true);
    EXPECT_TRUE(Player->Enabled());
    ASSERT_NE(Player->Entity.Get(), nullptr);
    link->SetBridgeEnabled(false);
    EXPECT_FALSE(Player->Entity->HasEntity());
    link->SetBridgeEnabled(true);
    EXPECT_TRUE(Player->Entity->HasEntity());

    const glm::vec4 sea{0.1f, 0.2f, 0.3f, 0.7f};
    link->SetMaskColor(sea);
    EXPECT_EQ(Player->Mask->Color, sea);
    // Setting the mask colour works at once, while this call needs its half second. The extra
    // frame makes sure the tween has reached its end value.
    link->TweenMaskColor({1, 1, 1, 1}, 0.5f);
    Frames(FramesFor(0.5f) + 1);
    EXPECT_EQ(Player->Mask->Color, glm::vec4(1.0f));

    Player->FishEated = 40;
    link->ResetShark();
    EXPECT_EQ(Player->FishEated, 0);

    // With the shark gone, the links and the instance must be null, so later callers find nothing
    // instead of a destroyed object.
    Object::Destroy(Player->GetGameObject());
    Frames(1);
    EXPECT_EQ(PlayerSharkLink::Get(), nullptr);
    EXPECT_EQ(BossLink::Get(), nullptr);
    EXPECT_EQ(PlayerTargetBehaviour::Instance(), nullptr);
}

TEST_F(PlayerFixture, LevelStartOnABossLevelSpawnsTheBossAndTheMenuRemovesIt) {
    GameOptions::SetMission(9);
    // Left over as if from an earlier boss level. Starting the level has to clear it.
    GameOptions::LevelBossEaten = true;
    GameBase::DoStartGame();
    GameObject* boss = PlayerTargetBehaviour::BossObject();
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(GameOptions::LevelBossEaten);
    EXPECT_TRUE(Player->Entity->HasEntity());

    // A second start (a retry without the menu) still leaves one boss.
    GameBase::DoStartGame();
    EXPECT_FALSE(boss->IsAlive());
    ASSERT_NE(PlayerTargetBehaviour::BossObject(), nullptr);

    // Eating does not remove the boss: it is counted as a shark and then hangs from the player's
    // head, one unit along x, until the level is left.
    PlayerTargetBehaviour::EatBoss();
    EXPECT_TRUE(GameOptions::LevelBossEaten);
    EXPECT_EQ(GameOptions::LevelSharks, 1);
    Transform& bt = PlayerTargetBehaviour::BossObject()->GetTransform();
    EXPECT_EQ(bt.Parent(), &Player->SharkHead->GetTransform());
    EXPECT_EQ(bt.LocalPosition(), glm::vec3(1.0f, 0.0f, 0.0f));

    GameBase::DoBackToMenu();
    EXPECT_EQ(PlayerTargetBehaviour::BossObject(), nullptr);
    // There is no boss any more, so this call has nothing to remove and must simply return.
    PlayerTargetBehaviour::KillBoss();
}

}  // namespace
