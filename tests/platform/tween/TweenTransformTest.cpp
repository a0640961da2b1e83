/*
 * Checks the tweens that animate scene objects: moves, turns, scales, shakes and jumps of a
 * transform, and a property of a component. The fixture puts a child under a parent that is offset
 * and scaled, so world and local results differ, and the tests step the child's tweens and read
 * the transform back. Tweens are also looked up and killed by the object or component they act on.
 * Destroying that owner has to end them without a write or a callback.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TweenFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenProperty.h"
#include "platform/tween/TweenTransform.h"

using namespace shark;
using shark::tweentest::TweenFixture;

namespace {
class TweenTransformTest : public TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        parent = GameObject::Create("Parent");
        // With the scale below, the child's world x is 10 + 2 * local x. A world target of 12
        // therefore needs a local x of 1, which tells the world and local moves apart.
        parent->GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
        parent->GetTransform().SetLocalScale(glm::vec3(2.0f));
        child = GameObject::Create("Child", &parent->GetTransform());
        t = &child->GetTransform();
    }

    static void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }

    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    Transform* t = nullptr;
};
}  // namespace

TEST_F(TweenTransformTest, MoveAndLocalMoveScaleAndRotateReachTheirEnds) {
    TweenTransform::Move(*t, {12.0f, 0.0f, 4.0f}, 1.0f);
    Tweens::Step(1.0f);
    ExpectNear(t->Position(), {12.0f, 0.0f, 4.0f});
    ExpectNear(t->LocalPosition(), {1.0f, 0.0f, 2.0f});  // the parent's offset and scale of 2

    TweenTransform::LocalMove(*t, {0.0f, 3.0f, 0.0f}, 1.0f);
    TweenTransform::Scale(*t, 3.0f, 1.0f);
    const glm::quat yaw = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    TweenTransform::LocalRotate(*t, yaw, 1.0f);
    // The three tweens drive different parts of the same transform, so they can share a step
    // without overwriting each other.
    Tweens::Step(1.0f);
    ExpectNear(t->LocalPosition(), {0.0f, 3.0f, 0.0f});
    ExpectNear(t->LocalScale(), glm::vec3(3.0f));
    // The absolute value is used because a quaternion and its negative are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(t->LocalRotation(), yaw)), 1.0f, 1e-5f);
}

TEST_F(TweenTransformTest, EulerRotationTurnsEachAxisTheShortWay) {
    t->SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
    // From 350 to 10 the short way is 20 degrees upwards, so half time falls on 360, the same
    // angle as 0.
    TweenTransform::LocalRotate(*t, glm::vec3(0.0f, 0.0f, 10.0f), 1.0f).SetEase(Ease::Linear);
    Tweens::Step(0.5f);
    const float z = t->LocalEulerAngles().z;
    // Rounding may leave the angle just above 0 or just below 360, so the distance to the nearer
    // of the two is measured.
    EXPECT_LT(std::min(z, 360.0f - z), 1e-3f);  // through 0, not through 180
    Tweens::Step(0.5f);
    EXPECT_NEAR(t->LocalEulerAngles().z, 10.0f, 1e-3f);
}

// The jaw's bite: legs of a sequence, each starting from the angle the previous leg left.
TEST_F(TweenTransformTest, ChainedEulerLegsInASequence) {
    Sequence bite = Tweens::NewSequence()
                        .Append(TweenTransform::LocalRotate(*t, glm::vec3(0.0f, 0.0f, 8.0f), 0.1f))
                        .Append(TweenTransform::LocalRotate(*t, glm::vec3(0.0f, 0.0f, -7.0f), 0.15f))
                        .Append(TweenTransform::LocalRotate(*t, glm::vec3(0.0f, 0.0f, 6.0f), 0.1f));
    float lowest = 0.0f;
    // 35 steps of 0.01 s cover the three legs: 0.1 + 0.15 + 0.1 = 0.35 s.
    for (int i = 0; i < 35; ++i) {
        Tweens::Step(0.01f);
        float z = t->LocalEulerAngles().z;
        // Angles above 180 are turned into negative ones, so that 353 reads as -7 and can be
        // compared with the leg's target.
        if (z > 180.0f) z -= 360.0f;
        // The bounds are the outermost leg targets plus a little rounding. A leg that took the
        // long way round, or began from the wrong angle, would break out of them.
        EXPECT_GT(z, -7.01f);
        EXPECT_LT(z, 8.01f);
        lowest = std::min(lowest, z);
    }
    // The tolerance is wide because the samples need not fall exactly on the turning point at 0.25
    // s.
    EXPECT_NEAR(lowest, -7.0f, 0.5f);
    EXPECT_NEAR(t->LocalEulerAngles().z, 6.0f, 1e-3f);
    EXPECT_FALSE(bite.IsAlive());
}

TEST_F(TweenTransformTest, KillByObjectAndADestroyedObjectEndsSilently) {
    int calls = 0;
    TweenTransform::Scale(*t, 2.0f, 1.0f).OnKill([&] { ++calls; });
    Sequence s = Tweens::NewSequence().Append(TweenTransform::LocalMove(*t, {1.0f, 0.0f, 0.0f}, 1.0f));
    TweenTransform::Move(parent->GetTransform(), {0.0f, 0.0f, 0.0f}, 1.0f);
    Tweens::Step(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(child));
    // Counts the scale tween and the sequence that holds the move. The nested move is not counted
    // apart, and the parent's tween has another owner and stays.
    EXPECT_EQ(TweenTransform::Kill(*child), 2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.IsAlive());
    EXPECT_TRUE(Tweens::IsTweening(parent));

    Tween shake = TweenTransform::ShakePosition(*t, 1.0f, glm::vec3(5.0f)).OnComplete([&] { ++calls; });
    Tween jump = TweenTransform::Jump(*t, {0.0f, 0.0f, 0.0f}, 2.0f, 1, 1.0f).OnKill([&] { ++calls; });
    Tweens::Step(0.2f);
    // The next step finds the object gone and drops both tweens. Neither the completion nor the
    // kill callback is raised, so calls keeps the 1 from before.
    Object::Destroy(child);
    Tweens::Step(0.2f);
    EXPECT_FALSE(shake.IsAlive());
    EXPECT_FALSE(jump.IsAlive());
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTransformTest, ShakesReturnToTheStartAndJumpsLand) {
    t->SetLocalPosition({1.0f, 2.0f, 3.0f});
    t->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    // Position, rotation and scale shake at the same time, and each must come back to its own
    // start after 20 * 0.05 = 1 s.
    TweenTransform::ShakePosition(*t, 1.0f, glm::vec3(1.0f, 15.0f, 1.0f), 5, 2.0f, true, true);
    TweenTransform::ShakeRotation(*t, 1.0f, glm::vec3(0.0f, 0.0f, 20.0f));
    TweenTransform::ShakeScale(*t, 1.0f, glm::vec3(0.5f));
    for (int i = 0; i < 20; ++i) Tweens::Step(0.05f);
    ExpectNear(t->LocalPosition(), {1.0f, 2.0f, 3.0f});
    ExpectNear(t->LocalEulerAngles(), {0.0f, 30.0f, 0.0f}, 1e-3f);
    ExpectNear(t->LocalScale(), glm::vec3(1.0f));

    TweenTransform::LocalJump(*t, {4.0f, 2.0f, 3.0f}, 10.0f, 4, 1.0f);
    // One step over all four hops must still land on the end, with no height left over.
    Tweens::Step(1.0f);
    ExpectNear(t->LocalPosition(), {4.0f, 2.0f, 3.0f});
}

namespace {
// A minimal component with one float to animate, so that a tween can belong to a component instead
// of its object.
class Fader : public Component {
public:
    float Alpha = 1.0f;
};
}  // namespace

TEST_F(TweenTransformTest, PropertyTweensOfAComponentAreKeyedOnTheComponent) {
    auto* fader = child->AddComponent<Fader>();
    // The accessors get the component passed in and capture nothing. The component itself is the
    // key by which the tween is found below.
    TweenProperty<float>(
        *fader, [](Fader& f) { return f.Alpha; }, [](Fader& f, float a) { f.Alpha = a; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);
    TweenTransform::Scale(*t, 2.0f, 1.0f);
    Tweens::Step(0.5f);
    EXPECT_NEAR(fader->Alpha, 0.5f, 1e-5f);

    // Cancelling the component's tweens leaves the object's transform tweens running.
    EXPECT_EQ(Tweens::Kill(fader), 1);
    EXPECT_TRUE(Tweens::IsTweening(child));

    Tween again = TweenProperty<float>(
        *fader, [](Fader& f) { return f.Alpha; }, [](Fader& f, float a) { f.Alpha = a; }, 1.0f, 1.0f);
    // Destroying the component alone ends its tween at the next step. The object lives on, and its
    // scale tween, now 0.6 s into its second, keeps running.
    Object::Destroy(fader);
    Tweens::Step(0.1f);
    EXPECT_FALSE(again.IsAlive());
    EXPECT_TRUE(Tweens::IsTweening(child));
}
