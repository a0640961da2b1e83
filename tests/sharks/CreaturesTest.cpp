// Ambient creatures: mission counters on every meeting, wandering in formation, the follower's boost,
// and the standard tail set-up.

#include <gtest/gtest.h>

#include <cmath>

#include "SharksFixture.h"
#include "missions/GameMissions.h"
#include "platform/fx/TailAnimator.h"
#include "platform/scene/GameObject.h"
#include "platform/trigger/SphereTrigger.h"
#include "sharks/Creature.h"
#include "sharks/FollowTarget.h"
#include "sharks/MoveToRandom.h"
#include "sharks/Shark.h"
#include "core/TailSetup.h"

using namespace shark;
using shark::sharkstest::Frame;
using shark::sharkstest::SharksFixture;

namespace {

// Builds sharks and creatures that meet through their sphere triggers. Radii of 2 and 3 make them
// touch at up to 5 units, so the tests place them either well inside or well outside that
// distance.
class Creatures : public SharksFixture {
protected:
    GameObject* MakeShark(bool ai, glm::vec3 at) {
        GameObject* o = GameObject::Create(ai ? "Hunter" : "Player");
        o->GetTransform().SetPosition(at);
        o->AddComponent<SphereTrigger>()->Radius = 2.0f;
        o->AddComponent<Shark>()->AI = ai;
        return o;
    }
    Creature* MakeCreature(CreatureType type, glm::vec3 at) {
        GameObject* o = GameObject::Create("Creature");
        o->GetTransform().SetPosition(at);
        o->AddComponent<SphereTrigger>()->Radius = 3.0f;
        Creature* c = o->AddComponent<Creature>();
        // Set after the component has been added, so the counter has to follow the type held at
        // the meeting, not the one at creation.
        c->Type = type;
        return c;
    }
};

TEST_F(Creatures, EveryEntryOfThePlayerCountsForTheTypesCounter) {
    struct Case {
        CreatureType Type;
        const char* Counter;
    };
    const Case cases[] = {{CreatureType::Buterfly, "buterfly"}, {CreatureType::Manta, "manta"},
                          {CreatureType::Orca, "orca"},         {CreatureType::Stingray, "stingray"},
                          {CreatureType::Turtle, "turtle"},     {CreatureType::Whale, "whale"},
                          {CreatureType::Jelly, "jelly"}};
    // Starts far from the row of creatures, so nothing is counted before the first visit.
    GameObject* player = MakeShark(false, {0.0f, 0.0f, 1000.0f});
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Counter);
        // Creatures from earlier cases stay in the scene; 100 units between them keep a visit from
        // touching a neighbour.
        x += 100.0f;
        MakeCreature(c.Type, {x, 0.0f, 0.0f});
        for (int visit = 1; visit <= 2; ++visit) {
            player->GetTransform().SetPosition({x, 0.0f, 0.0f});
            Frames(3);  // staying inside counts once
            EXPECT_EQ(GameMissions::GetValue(c.Counter), visit);
            // Moving 50 units off ends the contact. Without it the second visit would be one long
            // stay and the counter would remain at 1.
            player->GetTransform().SetPosition({x, 0.0f, 50.0f});
            Frames(1);
        }
    }
}

// Both intruders overlap the orca: the hunter has a Shark but is marked AI, while the rock has a
// trigger and no Shark at all. Each covers a different reason for not counting.
TEST_F(Creatures, HuntersAndOtherTriggersDoNotCount) {
    MakeCreature(CreatureType::Orca, {0.0f, 0.0f, 0.0f});
    MakeShark(true, {1.0f, 0.0f, 0.0f});
    GameObject* plain = GameObject::Create("Rock");
    plain->AddComponent<SphereTrigger>()->Radius = 2.0f;
    Frames(2);
    EXPECT_EQ(GameMissions::GetValue("orca"), 0);
}

TEST_F(Creatures, TailGetsTheStandardSetUpWithTheDistanceLimit) {
    GameObject* body = GameObject::Create("Whale");
    // The body stays inactive while it is put together, so the tail is in place before the
    // creature comes to life. No frame runs before the checks, so the set-up must be complete once
    // SetActive(true) returns.
    body->SetActive(false);
    GameObject* tail = GameObject::Create("Tail", &body->GetTransform());
    auto* anim = tail->AddComponent<TailAnimator>();
    body->AddComponent<Creature>();
    body->SetActive(true);
    EXPECT_EQ(anim->DeltaTime, TailAnimator::DeltaTimeMode::Safe);
    EXPECT_TRUE(anim->InterpolateRate);
    EXPECT_TRUE(anim->Prewarm);
    EXPECT_EQ(anim->UpdateRate, 0.0f);
    EXPECT_TRUE(anim->MaxDistanceLimit);
    EXPECT_EQ(anim->MaxDistance, 250.0f);

    auto* other = GameObject::Create("Preview")->AddComponent<TailAnimator>();
    // The flag governs just the distance limit; the rest of the set-up, such as Prewarm, is
    // applied either way.
    SetUpTailAnimator(other, false);
    EXPECT_FALSE(other->MaxDistanceLimit);
    EXPECT_TRUE(other->Prewarm);
    SetUpTailAnimator(nullptr, true);  // nothing to set up
}

class Wandering : public SharksFixture {
protected:
    // Without a leader the swimmer picks its own targets; with one it takes its target and time
    // from that leader. The fields are filled in before the first frame, when the swimmer starts
    // to use them.
    MoveToRandom* Make(glm::vec3 at, MoveToRandom* leader = nullptr) {
        GameObject* o = GameObject::Create("Swimmer");
        o->GetTransform().SetPosition(at);
        MoveToRandom* m = o->AddComponent<MoveToRandom>();
        m->MoveSpeed = 4.0f;
        m->MoveRadius = 50.0f;
        // Deliberately away from where the swimmers are placed, so a test can tell whether
        // AutoCenter replaced it.
        m->Center = {100.0f, 0.0f, -100.0f};
        m->Follow = Ref<MoveToRandom>(leader);
        return m;
    }
    static glm::vec3 Pos(const MoveToRandom* m) { return m->GetTransform().Position(); }
};

TEST_F(Wandering, LeaderPicksTargetsAroundItsCentreAtItsOwnHeight) {
    MoveToRandom* m = Make({0.0f, 3.0f, 0.0f});
    m->AutoCenter = true;
    Frames(1);
    // The centre is the exact starting point, so it was taken before the first frame's movement.
    EXPECT_EQ(m->Center, glm::vec3(0.0f, 3.0f, 0.0f));
    // Targets and times are random, so the limits are checked over twenty draws. Sideways the
    // range is 50 around the centre; the height stays the swimmer's own 3.
    for (int i = 0; i < 20; ++i) {
        m->ResetTarget();
        EXPECT_LE(std::abs(m->Target().x), 50.0f);
        EXPECT_LE(std::abs(m->Target().z), 50.0f);
        EXPECT_EQ(m->Target().y, 3.0f);
        EXPECT_GE(m->TimeToMove(), 10.0f);
        EXPECT_LE(m->TimeToMove(), 20.0f);
    }
    const glm::vec3 before = Pos(m);
    // Thirty frames are half a second, so speed 4 covers 2 units. The time to move is at least 10
    // seconds, so no new target interrupts the stretch.
    Frames(30);
    EXPECT_NEAR(glm::length(Pos(m) - before), 4.0f * 0.5f, 0.05f);
}

TEST_F(Wandering, FollowersKeepTheirOffsetFromTheLeader) {
    MoveToRandom* leader = Make({0.0f, 0.0f, 0.0f});
    MoveToRandom* left = Make({-5.0f, 0.0f, -2.0f}, leader);
    MoveToRandom* right = Make({5.0f, 0.0f, -2.0f}, leader);
    Frames(1);
    for (MoveToRandom* f : {left, right}) {
        EXPECT_EQ(f->TimeToMove(), leader->TimeToMove());
        // The follower's target is the leader's shifted by the gap between them, here (-5, 0, -2)
        // for the left one, so they swim on parallel courses.
        EXPECT_EQ(f->Target() - leader->Target(), Pos(f) - Pos(leader));
    }
    // Run past the leader's time: the group re-targets together, in formation at that moment.
    const glm::vec3 firstTarget = leader->Target();
    int frames = 0;
    // A leader keeps a target for at most 20 seconds; the cap of 25 seconds ends the loop if it
    // never picks another.
    while (leader->Target() == firstTarget && frames < 60 * 25) {
        Frames(1);
        ++frames;
    }
    ASSERT_NE(leader->Target(), firstTarget);
    for (MoveToRandom* f : {left, right}) {
        // A zero timer shows that the followers restarted in the same frame as the leader, not one
        // frame later.
        EXPECT_EQ(f->Timer(), 0.0f);
        EXPECT_EQ(f->TimeToMove(), leader->TimeToMove());
        // Measured afresh, because the offset that counts is the one at the moment of
        // re-targeting, not the one at the start.
        const glm::vec3 offset = Pos(f) - Pos(leader);
        EXPECT_NEAR(glm::length(f->Target() - leader->Target() - offset), 0.0f, 1e-3f);
    }
}

TEST_F(Wandering, SinXSizePulsesTheWidthOnly) {
    MoveToRandom* m = Make({0.0f, 0.0f, 0.0f});
    m->SinXSize = true;
    // A scale other than 1 shows that the pulse replaces the scale instead of multiplying it:
    // height and depth come back as 1, and the width swings between 0.8 and 1.2.
    m->GetTransform().SetLocalScale(glm::vec3(2.0f));
    // Both start outside the expected range, so the first sample replaces them. The 240 frames
    // must be enough to reach both ends of the swing.
    float low = 10.0f, high = 0.0f;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        const glm::vec3 s = m->GetTransform().LocalScale();
        EXPECT_EQ(s.y, 1.0f);
        EXPECT_EQ(s.z, 1.0f);
        low = std::min(low, s.x);
        high = std::max(high, s.x);
    }
    EXPECT_NEAR(low, 0.8f, 0.01f);
    EXPECT_NEAR(high, 1.2f, 0.01f);
}

TEST_F(Creatures, FollowerSpeedsUpWithTheLogOfTheSquaredDistance) {
    struct Case {
        float Distance;
    };
    GameObject* target = MakeShark(false, {0.0f, 0.0f, 0.0f});
    target->GetComponent<Shark>()->Size = 2.5f;
    float lastStep = 0.0f;
    for (const Case c : {Case{1.0f}, Case{10.0f}, Case{100.0f}, Case{1000.0f}}) {
        SCOPED_TRACE(c.Distance);
        GameObject* o = GameObject::Create("Seal");
        // The goal is the target plus its offset, at z = -3, so starting at -(Distance + 3) puts
        // the follower exactly Distance away from it.
        o->GetTransform().SetPosition({0.0f, 0.0f, -c.Distance - 3.0f});  // facing the goal already
        auto* f = o->AddComponent<FollowTarget>();
        f->Target = Ref<Shark>(target->GetComponent<Shark>());
        f->TargetOffset = {0.0f, 0.0f, -3.0f};
        f->MoveSpeed = 2.0f;
        f->AutoScale = true;
        f->ScaleFactor = 0.5f;
        Frames(1);  // one step
        // At distance 10 this is ln(101) / 20 + 1, about 1.231, so one frame moves 2 × 1.231 / 60,
        // about 0.041. At 1000 the factor is still only about 1.691: the logarithm keeps a far
        // follower from racing.
        const float k = std::log(c.Distance * c.Distance + 1.0f) / 20.0f + 1.0f;
        EXPECT_NEAR(f->LastBoost(), k, 1e-4f);
        // The starting distance from the origin less what remains after one frame.
        const float step = c.Distance + 3.0f - std::abs(o->GetTransform().Position().z);
        EXPECT_NEAR(step, 2.0f * k * Frame, 1e-3f);
        EXPECT_GT(step, lastStep);
        lastStep = step;
        // The target's size 2.5 times the scale factor 0.5.
        EXPECT_NEAR(o->GetTransform().LocalScale().x, 1.25f, 1e-6f);
        Object::Destroy(o);
    }
    // A zero second argument gives the plain factor 1, even though the squared distance of 25
    // would make the formula above about 1.163.
    EXPECT_EQ(FollowTarget::Boost({3.0f, 0.0f, 4.0f}, 0.0f), 1.0f);
}

}  // namespace
