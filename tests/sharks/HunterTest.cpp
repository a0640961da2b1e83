/*
 * Drives real hunters through frames, raised events and direct meetings to check how they grow,
 * swim, chase, get swallowed and hand out boosters. Growth tests build a hunter with MakeHunter
 * and call UpdateSizeAndSpeed themselves; life tests use Place and let the first frame load the
 * model and roll the catch. Hunter::TimeScale is a static shared by all hunters: at zero it holds
 * them in place while their timers run on, which keeps distances exact. The last group loads the
 * game's own resources and checks the hunter template and the models of all types.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "HunterFixture.h"
#include "core/BoosterStartLink.h"
#include "core/CResources.h"
#include "core/GameColors.h"
#include "core/GameOptions.h"
#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "schools/BoidObstacleProxy.h"
#include "schools/BoidSystem.h"
#include "schools/EntityBridge.h"
#include "sharks/PlayerTargetBehaviour.h"
#include "sharks/SharkDirection.h"
#include "sharks/SharkEncounter.h"

using namespace shark;
using shark::sharkstest::Frame;
using shark::sharkstest::HunterFixture;
using shark::sharkstest::RecordingPlayer;

namespace {

void ExpectColor(const glm::vec4& actual, const glm::vec4& expected) {
    // Compared with a tolerance, channel by channel, because the colours tested are reached over
    // about a second of frames; a failure names the channel by its index.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

class HunterGrowth : public HunterFixture {};

TEST_F(HunterGrowth, SizeFollowsTheFishEatenUpToItsCap) {
    struct Case {
        int Fish;
        float Size;
    };
    // Size is 1.4 plus 0.1 for each full 15 fish, up to 4.9. So 50 fish make three full steps and
    // 1.7, 524 make 34 steps and 4.8, and 525 reach the cap, where 5000 stay too.
    const Case cases[] = {{0, 1.4f},   {14, 1.4f},  {15, 1.5f},  {50, 1.7f},
                          {524, 4.8f}, {525, 4.9f}, {5000, 4.9f}};
    Hunter* h = MakeHunter({0.0f, 0.0f, 0.0f}, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fish);
        h->FishEated = c.Fish;
        h->UpdateSizeAndSpeed();
        EXPECT_NEAR(h->Size, c.Size, 1e-5f);
        // No frame has run, so the model has to be there after UpdateSizeAndSpeed alone, scaled to
        // the new size.
        EXPECT_NEAR(h->Model()->GetTransform().LocalScale().x, c.Size, 1e-5f);
    }
}

TEST_F(HunterGrowth, NoFishingSharksKeepTheirSize) {
    Hunter* h = MakeHunter({0.0f, 0.0f, 0.0f}, 1.0f, "silver");
    h->NoFishing = true;
    // Without NoFishing, 600 fish would put the size at the 4.9 cap.
    h->FishEated = 600;
    h->UpdateSizeAndSpeed();
    EXPECT_EQ(h->Size, 1.0f);

    GameBase::Pause = false;
    // The fish dies on the hunter's own position with the game running, so neither distance nor
    // pause can explain why it isn't counted.
    BoidSystem::FishKilled.Raise(
        BoidKilled{.group = 1, .type = 0, .pos = h->GetTransform().Position(), .eater = {}});
    EXPECT_EQ(h->FishEated, 600) << "silver and booster sharks never eat";
}

TEST_F(HunterGrowth, BiggerHuntersAreSlowerTurnSlowerAndSeeFarther) {
    struct Case {
        int Type;
        float Size;
        float Speed;
        float Rotate;
    };
    // Speed: max(8, factor × (log0.03(size) + 1) × 23); turning: factor × (5 − 0.8 size).
    const Case cases[] = {
        {0, 1.4f, 20.792f, 3.88f},
        {0, 4.9f, 12.576f, 1.08f},
        {1, 1.4f, 1.2f * 20.792f, 0.5f * 3.88f},
        {6, 4.9f, 0.8f * 12.576f, 0.5f * 1.08f},
    };
    Hunter* h = MakeHunter({0.0f, 0.0f, 0.0f}, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        h->SetType(c.Type);
        // The size can't simply be assigned, since UpdateSizeAndSpeed derives it from the catch: 0
        // fish give the 1.4 rows and 525 give the 4.9 rows. SetType comes first because its
        // factors go into the speeds.
        h->FishEated = c.Size > 2.0f ? 525 : 0;
        h->UpdateSizeAndSpeed();
        EXPECT_NEAR(h->MoveSpeed, c.Speed, 0.01f);
        EXPECT_NEAR(h->RotateSpeed, c.Rotate, 1e-4f);
        // The logarithm of 0.01 is negative, so the sphere widens with size: about 1.07 ×
        // TargetDistance at 1.4 and 1.35 × at 4.9.
        const float radius = h->TargetDistance * (1.0f - std::log(c.Size) / std::log(0.01f));
        EXPECT_NEAR(h->Collider()->Radius, radius, 1e-4f);
    }
}

TEST_F(HunterGrowth, TypeTableSetsSkinAndFactors) {
    struct Case {
        int Type;
        const char* Skin;
        float Speed, BoostMax, AngleMove;
    };
    // Speed and AngleMove are the factors on MoveSpeed and RotateSpeed in the test above. Type -1
    // gets the same skin and neutral factors as type 8.
    const Case cases[] = {
        {0, "shark", 1.0f, 1.0f, 1.0f},      {1, "foxshark", 1.2f, 0.9f, 0.5f},
        {2, "bonnethead", 1.1f, 1.0f, 0.9f}, {3, "hammerhead", 1.1f, 1.0f, 1.2f},
        {4, "sawfish", 1.2f, 1.0f, 1.0f},    {5, "threshershark", 1.0f, 1.2f, 1.0f},
        {6, "tigershark", 0.8f, 1.5f, 0.5f}, {7, "whaleshark", 1.0f, 1.0f, 1.0f},
        {8, "megalodon", 1.0f, 1.0f, 1.0f},  {-1, "megalodon", 1.0f, 1.0f, 1.0f},
    };
    Hunter* h = MakeHunter({0.0f, 0.0f, 0.0f}, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        h->SetType(6);  // factors must not leak from the previous type
        h->SetType(c.Type);
        EXPECT_EQ(h->SkinName(), c.Skin);
        EXPECT_EQ(h->SpeedFactor(), c.Speed);
        EXPECT_EQ(h->BoostSpeedMax(), c.BoostMax);
        EXPECT_EQ(h->AngleMoveFactor(), c.AngleMove);
    }
}

TEST_F(HunterGrowth, EatsFishKilledWithinFiveUnitsWhileEnabledAndPlaying) {
    Hunter* h = MakeHunter({10.0f, 0.0f, 10.0f}, 1.0f);
    // One fish short of a step: the next makes 30, two full steps, so the size must become 1.6.
    // The event has to update the size by itself, as the test does not call UpdateSizeAndSpeed.
    h->FishEated = 29;
    // Exactly 5 units away, which still counts; the next fish, at 5.01, does not.
    BoidSystem::FishKilled.Raise(BoidKilled{.group = 2, .type = 0, .pos = {15.0f, 0.0f, 10.0f}, .eater = {}});
    EXPECT_EQ(h->FishEated, 30);
    EXPECT_NEAR(h->Size, 1.6f, 1e-5f);
    BoidSystem::FishKilled.Raise(
        BoidKilled{.group = 2, .type = 0, .pos = {15.01f, 0.0f, 10.0f}, .eater = {}});
    EXPECT_EQ(h->FishEated, 30) << "beyond 5 units";

    GameBase::Pause = true;
    // From here on the fish die right at the hunter, so only the pause or the disabled state can
    // keep them from being counted.
    BoidSystem::FishKilled.Raise(BoidKilled{.group = 2, .type = 0, .pos = {10.0f, 0.0f, 10.0f}, .eater = {}});
    EXPECT_EQ(h->FishEated, 30) << "paused";

    GameBase::Pause = false;
    h->SetEnabled(false);
    BoidSystem::FishKilled.Raise(BoidKilled{.group = 2, .type = 0, .pos = {10.0f, 0.0f, 10.0f}, .eater = {}});
    EXPECT_EQ(h->FishEated, 30) << "unsubscribed while disabled";
    h->SetEnabled(true);
    BoidSystem::FishKilled.Raise(BoidKilled{.group = 2, .type = 0, .pos = {10.0f, 0.0f, 10.0f}, .eater = {}});
    EXPECT_EQ(h->FishEated, 31);
}

class HunterLife : public HunterFixture {
protected:
    // A hunter as the generator places one: type set, model loaded on its first frame.
    Hunter* Place(glm::vec3 at, int type = 0) {
        GameObject* o = GameObject::Create("Hunter");
        o->GetTransform().SetPosition(at);
        // Unlike MakeHunter this adds no SphereTrigger, jaw or effect. Tests that read Collider()
        // or Model() run a frame first.
        auto* h = o->AddComponent<Hunter>();
        h->SetType(type);
        return h;
    }
};

TEST_F(HunterLife, FirstFrameLoadsTheModelAndRollsItsCatch) {
    Random::InitState(5);
    Hunter* h = Place({30.0f, 0.0f, -40.0f});
    EXPECT_EQ(h->Model(), nullptr);
    Frames(1);

    GameObject* model = h->Model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Name(), "shark");
    EXPECT_EQ(model->GetTransform().Parent(), &h->GetTransform());
    EXPECT_EQ(model->GetTransform().LocalPosition(), glm::vec3(0.0f));
    const glm::quat flat = Transform::EulerToQuat({90.0f, 0.0f, 0.0f});
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(model->GetTransform().LocalRotation(), flat)), 1.0f, 1e-5f);
    EXPECT_FALSE(h->HaveSkin);

    // The roll gives 50 to 649 fish. Even the lowest makes three growth steps and a size of 1.7,
    // which is why the size must exceed the starting 1.4.
    EXPECT_GE(h->FishEated, 50);
    EXPECT_LT(h->FishEated, 650);
    EXPECT_GT(h->Size, 1.4f);
    EXPECT_EQ(model->GetComponent<SpriteRenderer>()->Color, GameColors::Hunter());
    ASSERT_TRUE(h->SharkHead);
    EXPECT_EQ(h->SharkHead->GetGameObject().Name(), "Jaw");
    EXPECT_EQ(h->StartPosition(), glm::vec3(30.0f, 0.0f, -40.0f));
    EXPECT_NEAR(h->Collider()->Radius, h->TargetDistance * (1.0f - std::log(h->Size) / std::log(0.01f)),
                1e-4f);

    // The same seed rolls the same catch.
    const int fish = h->FishEated;
    // Puts the generator back to the state the first hunter was placed in; without this the twin
    // would roll from further along the sequence.
    Random::InitState(5);
    Hunter* twin = Place({0.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(twin->FishEated, fish);
}

TEST_F(HunterLife, NoNewTargetInTheFirstSecondThenWandersNearItsStart) {
    // Placed away from the origin, so that heading for the origin can be told apart from wandering
    // near the start.
    Hunter* h = Place({200.0f, 0.0f, 100.0f});
    Frames(FramesFor(1.0f));
    EXPECT_EQ(h->Target(), glm::vec3(0.0f)) << "a fresh hunter heads for the origin for a second";

    Frames(2);
    ASSERT_NE(h->Target(), glm::vec3(0.0f));
    // Picking a target restarts the timer, so a small value shows that the target is only a frame
    // or two old.
    EXPECT_LT(h->Timer(), 0.1f);
    // The limit holds for x and z separately, so the wander area is a square around the start
    // position, not a circle, and the height stays that of the start.
    const float a = 0.7f * GameOptions::Area();
    const glm::vec3 offset = h->Target() - h->StartPosition();
    EXPECT_LE(std::fabs(offset.x), a);
    EXPECT_LE(std::fabs(offset.z), a);
    EXPECT_EQ(offset.y, 0.0f);
    EXPECT_GE(h->TimeToMove(), 10.0f);
    EXPECT_LE(h->TimeToMove(), 20.0f);
}

TEST_F(HunterLife, OneNewTargetInFiveIsThePlayersShark) {
    GameBase::Pause = true;  // the player's shark holds still
    // With the hunter held still, a target set to its own position stays reached until a new one
    // is picked.
    Hunter::TimeScale = 0.0f;
    GameObject* player = GameObject::Create("Player");
    player->GetTransform().SetPosition({900.0f, 0.0f, 900.0f});  // far outside every sphere
    player->AddComponent<PlayerTargetBehaviour>();
    Hunter* h = Place({0.0f, 0.0f, 0.0f});
    int atPlayer = 0;
    // One in five of 40 is 8 on average, with a standard deviation of about 2.5. The bounds of 3
    // and 16 below leave room for chance, as this test sets no seed.
    const int retargets = 40;
    for (int i = 0; i < retargets; ++i) {
        h->SetTarget(h->GetTransform().Position());  // "arrived": a new target once the last is a second old
        int frames = 0;
        // Runs frames until the timer stops growing, which happens when a new target sets it back.
        // Starting from -1 lets the first comparison pass, and the cap of 120 frames ends the loop
        // if no new target comes.
        for (float last = -1.0f; h->Timer() > last && frames < 120; ++frames) {
            last = h->Timer();
            Frames(1);
        }
        ASSERT_LT(frames, 120) << "a new target within a second and a frame";
        if (h->Target() == glm::vec3(900.0f, 0.0f, 900.0f)) ++atPlayer;
    }
    EXPECT_GE(atPlayer, 3);
    EXPECT_LE(atPlayer, 16);
}

TEST_F(HunterLife, SameSeedSwimsTheSamePath) {
    auto run = [this] {
        Random::InitState(11);
        Hunter* h = Place({10.0f, 0.0f, 20.0f});
        Frames(FramesFor(4.0f));
        const glm::vec3 end = h->GetTransform().Position();
        // Destroyed and given a frame to go, so the second run does not share the scene with the
        // first hunter.
        Object::Destroy(&h->GetGameObject());
        Frames(1);
        return end;
    };
    const glm::vec3 first = run();
    // Compared exactly, with no tolerance: the same seed and the same frames must give the same
    // position to the last bit.
    EXPECT_EQ(run(), first);
}

TEST_F(HunterLife, WandersTowardsItsTargetAndPicksANewOneOnArrival) {
    Hunter* h = Place({0.0f, 0.0f, 0.0f});
    // Waits out the first second, in which a fresh hunter heads for the origin.
    Frames(FramesFor(1.2f));
    h->SetTarget({0.0f, 0.0f, 60.0f});
    const glm::vec3 start = h->GetTransform().Position();
    Frames(FramesFor(1.0f));
    const glm::vec3 now = h->GetTransform().Position();
    EXPECT_GT(glm::distance(now, start), 5.0f) << "it swims";
    EXPECT_EQ(now.y, 0.0f);

    // Two units ahead is close enough to count as arrived. Since this target is only 2 from the
    // hunter, a distance above 3 in the check below means it was replaced.
    h->SetTarget(now + glm::vec3(0.0f, 0.0f, 2.0f));
    Frames(1);
    EXPECT_GT(glm::distance(h->Target(), now), 3.0f) << "arrived: a new target";
}

TEST_F(HunterLife, TimeScaleSlowsSwimmingButNotTheClocks) {
    Hunter* normal = Place({0.0f, 0.0f, 0.0f});
    Hunter* slow = Place({1000.0f, 0.0f, 0.0f});
    // The first frame rolls a catch for each hunter, so it has to run before the catches are made
    // equal; a later roll would undo that.
    Frames(1);
    // Same look and catch, so only the time scale differs.
    slow->FishEated = normal->FishEated;
    slow->UpdateSizeAndSpeed();
    // Both targets lie about 1000 units off in the same direction, too far to be reached in the
    // half second that is measured.
    normal->SetTarget({0.0f, 0.0f, 1000.0f});
    slow->SetTarget({1000.0f, 0.0f, 1000.0f});

    const glm::vec3 n0 = normal->GetTransform().Position();
    const glm::vec3 s0 = slow->GetTransform().Position();
    const float timer0 = slow->Timer();
    Hunter::TimeScale = 0.05f;
    // Only the slow one is slowed: the static applies to all, so run the two apart.
    normal->SetEnabled(false);
    Frames(30);
    const float slowMoved = glm::distance(slow->GetTransform().Position(), s0);
    // Saved while the slow hunter still runs, to be compared with the normal one after its own 30
    // frames. Each has then been enabled for 31 frames.
    const float slowFactor = slow->MoveSpeedFactor;
    EXPECT_NEAR(slow->Timer() - timer0, 0.5f, 1e-3f) << "timers run at full speed";

    Hunter::TimeScale = 1.0f;
    slow->SetEnabled(false);
    normal->SetEnabled(true);
    Frames(30);
    const float normalMoved = glm::distance(normal->GetTransform().Position(), n0);
    EXPECT_NEAR(slowMoved / normalMoved, 0.05f, 0.01f);
    EXPECT_NEAR(slowFactor, normal->MoveSpeedFactor, 1e-6f) << "the sprint decays at full speed";
}

TEST_F(HunterLife, RegistersOnlyALivingPlayerAndSprintsNearIt) {
    Hunter::TimeScale = 0.0f;  // held in place
    Hunter* h = Place({0.0f, 0.0f, 0.0f});
    Frames(FramesFor(2.5f));  // the sprint delay has run out
    GameObject* ai = GameObject::Create("OtherShark");
    ai->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    ai->AddComponent<SphereTrigger>();
    // RecordingPlayer's constructor turns AI off, so it is turned on again here. This shark and
    // the dead one stand close enough to be noticed, and each is passed over for one reason alone.
    ai->AddComponent<RecordingPlayer>()->AI = true;
    RecordingPlayer* dead = MakePlayer({0.0f, 0.0f, 4.0f}, 1.0f);
    dead->Health = 0.0f;
    Frames(2);
    EXPECT_EQ(h->PlayerShark(), nullptr);

    RecordingPlayer* p = MakePlayer({0.0f, 0.0f, -4.0f}, 1.0f);
    Frames(1);
    EXPECT_EQ(h->PlayerShark(), p);
    // The sprint starts at a factor of 1.2 and a delay of 2 seconds, and both run down. The bounds
    // allow for 1% of decay and for two frames off the delay.
    EXPECT_GE(h->MoveSpeedFactor, 1.2f * 0.99f);
    EXPECT_GE(h->MoveSpeedDelay, 2.0f - 2 * Frame);
}

TEST_F(HunterLife, LeashReleasesThePlayerAndRetargetsAtOnce) {
    Hunter::TimeScale = 0.0f;  // held in place, so the distances below are exact
    Hunter* h = Place({0.0f, 0.0f, 0.0f});
    Frames(FramesFor(1.5f));
    // A smaller player of the same skin: registered, but neither chased nor swallowed.
    RecordingPlayer* p = MakePlayer({0.0f, 0.0f, 5.0f}, 1.0f);
    p->Wear(h->SkinName());
    Frames(1);
    ASSERT_EQ(h->PlayerShark(), p);

    // Within 1.5 × TargetDistance the player stays registered, even outside the sphere.
    p->GetTransform().SetPosition({0.0f, 0.0f, 14.9f});
    Frames(FramesFor(1.1f));  // meanwhile the last target has become over a second old
    EXPECT_EQ(h->PlayerShark(), p);
    EXPECT_GT(h->Timer(), 1.0f) << "no wandering retarget while the player is registered";

    p->GetTransform().SetPosition({0.0f, 0.0f, 15.1f});
    Frames(1);
    EXPECT_EQ(h->PlayerShark(), nullptr);
    // Exactly zero: the new target is picked in the same frame that releases the player, not a
    // frame later.
    EXPECT_EQ(h->Timer(), 0.0f) << "a new target at once";
}

TEST_F(HunterLife, EatenHunterIsDestroyedAfterTwoSeconds) {
    Hunter::TimeScale = 0.0f;
    // Size 6 is above the hunters' cap of 4.9, so the player can swallow this one whatever catch
    // it rolls.
    RecordingPlayer* p = MakePlayer({0.0f, 0.0f, 0.0f}, 6.0f);
    Hunter* h = Place({2.0f, 0.0f, 0.0f});
    h->EatEffect = p->EatEffect;  // an emitter to count on
    Frames(1);
    ASSERT_TRUE(h->Eaten());
    Ref<Hunter> ref(h);
    // Counted after the swallow, so anything emitted by the meal itself stays out of the per-frame
    // sum.
    const int afterEat = p->EatEffect->ParticleCount();
    Frames(10);
    EXPECT_EQ(p->EatEffect->ParticleCount(), afterEat + 10 * Hunter::EatenParticlesPerFrame);
    // Ten frames have passed since the meal. Two seconds less fifteen more end five frames short
    // of the two-second mark, and the ten after that end five frames past it.
    Frames(FramesFor(2.0f) - 15);
    EXPECT_TRUE(ref);
    Frames(10);
    EXPECT_FALSE(ref);
    EXPECT_EQ(p->Eats, 1) << "swallowed once, though it hung in the jaws for two seconds";
}

TEST_F(HunterLife, ColourCueShowsWhenThePlayerOutgrowsTheHunter) {
    Hunter::TimeScale = 0.0f;
    Hunter* h = Place({0.0f, 0.0f, 0.0f});
    h->TargetDistance = 40.0f;  // a wide sphere, so the player is seen beyond its swallow radius
    Frames(1);
    SpriteRenderer* sprite = h->Model()->GetComponent<SpriteRenderer>();
    RecordingPlayer* p = MakePlayer({0.0f, 0.0f, 30.0f}, 1.0f);
    p->Wear(h->SkinName());  // the truce keeps the hunter from biting
    Frames(FramesFor(2.0f));
    ASSERT_EQ(h->PlayerShark(), p);
    EXPECT_FALSE(h->Dark());

    // Larger than the biggest possible hunter, so the cue has to turn whatever catch was rolled;
    // at size 1 the player is smaller than any rolled hunter.
    p->Size = 5.0f;
    Frames(1);
    EXPECT_TRUE(h->Dark());
    // The flag flips in one frame, but the sprite needs about a second to reach the new colour.
    Frames(FramesFor(1.0f) + 1);
    ExpectColor(sprite->Color, GameColors::Normal());

    p->Size = 1.0f;
    Frames(FramesFor(1.0f) + 2);
    EXPECT_FALSE(h->Dark());
    ExpectColor(sprite->Color, GameColors::Hunter());

    // The player is still at size 1, so only this switch can turn the cue on.
    Hunter::IgnorePlayerSize = true;
    Frames(1);
    EXPECT_TRUE(h->Dark()) << "the fat booster makes every hunter look edible";
}

TEST_F(HunterLife, HuntsADenseClusterNextToItOnly) {
    Hunter::TimeScale = 0.0f;
    Hunter* h = Place({0.0f, 0.0f, 0.0f});
    Frames(FramesFor(0.5f));
    struct Case {
        const char* Name;
        int Num;
        glm::vec3 Pos;
        glm::vec3 Obstacle;
        bool Hunts;
    };
    const glm::vec3 here = h->GetTransform().Position();
    // Each refused row breaks one condition: too few fish, a cluster 31 units away, or an obstacle
    // 6 units from the hunter. The "Hunts" row passes with 4 fish and an obstacle 4 units away.
    // The last row would do on its own but follows a hunt with no frame between them, so the row
    // order matters.
    const Case cases[] = {
        {"TooFewFish", 3, here + glm::vec3(20.0f, 3.0f, 0.0f), here, false},
        {"TooFar", 10, here + glm::vec3(31.0f, 0.0f, 0.0f), here, false},
        {"AnotherObstacle", 10, here + glm::vec3(20.0f, 0.0f, 0.0f), here + glm::vec3(6.0f, 0.0f, 0.0f),
         false},
        {"Hunts", 4, here + glm::vec3(20.0f, 3.0f, 0.0f), here + glm::vec3(4.0f, 0.0f, 0.0f), true},
        {"TooSoonAfterTheLast", 10, here + glm::vec3(-20.0f, 0.0f, 0.0f), here, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const glm::vec3 before = h->Target();
        BoidSystem::MaxBoidsForPosition.Raise(c.Num, c.Pos, c.Obstacle);
        if (c.Hunts) {
            // The cluster is 3 units up, but the target keeps the hunter's own height, so it goes
            // on swimming in its plane.
            EXPECT_EQ(h->Target(), glm::vec3(c.Pos.x, here.y, c.Pos.z));
            EXPECT_EQ(h->Timer(), 0.0f);
            EXPECT_EQ(h->MoveSpeedFactor, 1.2f);
        } else {
            EXPECT_EQ(h->Target(), before);
        }
    }
}

TEST_F(HunterLife, EnabledHuntersAreListed) {
    Hunter* a = Place({0.0f, 0.0f, 0.0f});
    Hunter* b = Place({50.0f, 0.0f, 0.0f});
    ASSERT_EQ(Hunter::Enabled().size(), 2u);
    EXPECT_EQ(Hunter::Enabled()[0], a);
    // Deactivating takes a hunter off the list at once, without a frame; the destroyed one below
    // is checked only after a frame has run.
    b->GetGameObject().SetActive(false);
    ASSERT_EQ(Hunter::Enabled().size(), 1u);
    Object::Destroy(&a->GetGameObject());
    Frames(1);
    EXPECT_TRUE(Hunter::Enabled().empty());
}

struct RecordingBoosters : IBoosterStart {
    std::vector<std::pair<GameBoosterType, float>> Started;
    // Answers true as if the booster had started, and keeps the type and the seconds for the test
    // to read.
    bool StartBooster(GameBoosterType type, float seconds) override {
        Started.emplace_back(type, seconds);
        return true;
    }
};

class HunterBooster : public HunterFixture {
protected:
    void SetUp() override {
        HunterFixture::SetUp();
        // Boosters that are granted land in the fixture's recorder, where a test can count them.
        BoosterStartLink::Use(&Boosters);
    }
    std::vector<std::string> RvEvents() const {
        std::vector<std::string> out;
        // Keeps events whose name starts with "rv" and joins name and location, as in
        // "rvClicked:boost_fat". An event without a text "location" throws, which fails the test.
        for (const AnalyticsEvent& e : Analytics::Events())
            if (e.Name.rfind("rv", 0) == 0)
                out.push_back(e.Name + ":" + std::get<std::string>(e.Params.at("location")));
        return out;
    }
    void Swallow(GameBoosterType booster) {
        RecordingPlayer* p = MakePlayer({0.0f, 0.0f, 0.0f}, 4.0f);
        Hunter* h = MakeHunter({1.0f, 0.0f, 0.0f}, 1.0f, "silver");
        h->NoFishing = true;
        h->Booster = booster;
        // The meeting is called directly, so no frame runs and the sizes stay as given, 4 against
        // 1, which makes the outcome certain. The booster offer is made within this call.
        ASSERT_EQ(SharkEncounter::Meet(*h, *p).Outcome, EncounterOutcome::Eaten);
    }
    RecordingBoosters Boosters;
};

TEST_F(HunterBooster, NoVideoMeansOnlyTheClick) {
    ScriptedAds& ads = Ads::UseScripted();
    // With no video ready the click is still recorded, but nothing is requested, so the game must
    // not be left paused waiting for an answer.
    ads.SetRewardedReady(false);
    Swallow(GameBoosterType::Fat);
    EXPECT_EQ(RvEvents(), std::vector<std::string>{"rvClicked:boost_fat"});
    EXPECT_TRUE(ads.Requests().empty());
    EXPECT_FALSE(GameBase::Pause);
    EXPECT_TRUE(Boosters.Started.empty());
}

TEST_F(HunterBooster, WatchedVideoStartsTheBoosterForTwentySeconds) {
    ScriptedAds& ads = Ads::UseScripted();
    // Holds the answer back until AnswerAll, so the test can look at the pause in between.
    ads.HoldAnswers = true;
    Swallow(GameBoosterType::Stop);
    ASSERT_EQ(ads.Requests().size(), 1u);
    EXPECT_EQ(ads.Requests()[0].Location, "boost_stop");
    EXPECT_TRUE(GameBase::Pause) << "the game waits for the video";

    // Longer than the two seconds a swallowed hunter lasts, so the reward has to be given out
    // without relying on that hunter.
    Frames(FramesFor(3.0f));  // the hunter is long gone when the answer comes
    ads.AnswerAll();
    EXPECT_FALSE(GameBase::Pause);
    ASSERT_EQ(Boosters.Started.size(), 1u);
    EXPECT_EQ(Boosters.Started[0].first, GameBoosterType::Stop);
    EXPECT_EQ(Boosters.Started[0].second, 20.0f);
    EXPECT_EQ(RvEvents(), (std::vector<std::string>{"rvClicked:boost_stop", "rvWatched:boost_stop"}));
}

TEST_F(HunterBooster, SkippedVideoResumesWithoutBooster) {
    ScriptedAds& ads = Ads::UseScripted();
    // Answers are not held here: the refusal arrives during Swallow itself, and the pause must
    // already be lifted when it returns.
    ads.RewardEarned = false;
    Swallow(GameBoosterType::Coins);
    EXPECT_FALSE(GameBase::Pause);
    EXPECT_TRUE(Boosters.Started.empty());
    EXPECT_EQ(RvEvents(), std::vector<std::string>{"rvClicked:boost_coins"});
}

TEST_F(HunterBooster, MeetingACarrierCountsAnImpression) {
    Ads::UseScripted();
    Hunter::TimeScale = 0.0f;
    GameObject* o = GameObject::Create("Carrier");
    auto* h = o->AddComponent<Hunter>();
    h->SetType(0);
    // Must follow SetType, which sets a skin of its own.
    h->SetSkin("silver");
    h->NoFishing = true;
    h->Size = 1.0f;
    h->Booster = GameBoosterType::Coins;
    Frames(1);
    // The shared skin keeps the truce. Without it the larger player could swallow the carrier, and
    // a click would join the impression in the list.
    MakePlayer({0.0f, 0.0f, 20.0f}, 1.2f)->Wear("silver");
    Frames(1);
    EXPECT_TRUE(RvEvents().empty()) << "still outside the sphere";
    Frames(1);
    EXPECT_TRUE(RvEvents().empty());
    GameObject::Find("Player")->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    // Three frames inside the sphere must give one event, not one per frame.
    Frames(3);
    EXPECT_EQ(RvEvents(), std::vector<std::string>{"rvImpression:boost_coins"}) << "once, on entering";
}

}  // namespace

namespace {

class HunterTemplate : public HunterFixture {
protected:
    void SetUp() override {
        HunterFixture::SetUp();
        // Switched after the base set-up, so that templates and skins are loaded from the default
        // resource root.
        Resources::SetRoot(Resources::DefaultRoot());
    }
};

TEST_F(HunterTemplate, GameTemplateIsAHunterTheFishFleeFrom) {
    GameObject* o = CResources::Instantiate("Prefab/Hunter", glm::vec3(40.0f, 0.0f, 10.0f));
    ASSERT_NE(o, nullptr);
    auto* h = o->GetComponent<Hunter>();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(o->GetComponent<SphereTrigger>(), nullptr);
    EXPECT_EQ(h->Collider(), o->GetComponent<SphereTrigger>());
    EXPECT_EQ(h->BiteDistance, 3.0f);
    ASSERT_TRUE(h->EatEffect);
    EXPECT_NE(&h->EatEffect->GetGameObject(), o) << "the effect sits on a child of its own";
    EXPECT_NE(o->GetComponent<BoidObstacleProxy>(), nullptr);
    auto* bridge = o->GetComponent<EntityBridge>();
    ASSERT_NE(bridge, nullptr);

    // The type is set before the first frame, because that frame loads the model for the skin.
    h->SetType(3);
    Frames(1);
    ASSERT_NE(h->Model(), nullptr);
    EXPECT_EQ(h->Model()->Name(), "hammerhead");
    EXPECT_TRUE(h->SharkHead) << "every game skin carries a jaw";
    // The steering arrow of the skin is the player's; on a hunter it would point nowhere.
    const auto markers = h->Model()->GetComponentsInChildren<SharkDirection>(true);
    // The search includes inactive objects, as the markers are expected to be present but switched
    // off. Without this check an empty list would let the loop below pass with nothing tested.
    ASSERT_FALSE(markers.empty());
    for (const SharkDirection* d : markers) EXPECT_FALSE(d->GetGameObject().ActiveInHierarchy());
}

TEST_F(HunterTemplate, TheColourCueTintsTheWholeModelOfEveryType) {
    // Hunters and the boss colour only the body sprite; the jaw and the tail must follow it, or a
    // shark that may be eaten would still show the hunter colour at both ends.
    for (int type = 0; type <= 8; ++type) {
        Hunter* h = MakeHunter({0.0f, 0.0f, 0.0f}, 1.0f);
        h->SetType(type);
        SCOPED_TRACE(h->SkinName());
        Frames(1);
        ASSERT_NE(h->Model(), nullptr);
        auto* body = h->Model()->GetComponent<SpriteRenderer>();
        ASSERT_NE(body, nullptr);
        // Coloured after the frame and checked without another one, so the parts have to take the
        // body's colour when DrawnColor() is read, not on a later update.
        body->Color = GameColors::Normal();
        int parts = 0;
        for (const SpriteRenderer* part : h->Model()->GetComponentsInChildren<SpriteRenderer>()) {
            if (part == body) continue;
            ++parts;
            EXPECT_EQ(part->DrawnColor(), GameColors::Normal()) << part->GetGameObject().Name();
        }
        // Guards the loop above: a model with no parts besides the body would otherwise pass with
        // nothing compared.
        EXPECT_GE(parts, 2) << "a jaw and a tail at least";
        Object::Destroy(&h->GetGameObject());
    }
}

TEST_F(HunterTemplate, EveryHunterTypeHasAModel) {
    for (int type = 0; type <= 8; ++type) {
        Hunter* h = MakeHunter({0.0f, 0.0f, 0.0f}, 1.0f);
        // Set before the trace, so a failure names the skin of this type and not the default one
        // from MakeHunter.
        h->SetType(type);
        SCOPED_TRACE(h->SkinName());
        // Looks up the template by the skin's name without running a frame, so a type whose skin
        // has no matching file under "Prefab/fishes/" fails here by name.
        EXPECT_NE(CResources::Load<Template>("Prefab/fishes/" + h->SkinName()), nullptr);
    }
}

}  // namespace
