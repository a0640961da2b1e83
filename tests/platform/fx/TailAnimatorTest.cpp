/*
 * Steps a TailAnimator by hand at sixty frames a second and compares its pose with the formula
 * range times the sine of the phase. The fixture builds one tilted object and keeps its rest
 * rotation, so a swing can be measured back from the transform as well as read from the animator.
 * Expected values start from the phase the animator reports, so no test relies on where the phase
 * begins.
 */
#include "platform/fx/TailAnimator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"

namespace shark {
namespace {

constexpr float Frame = 1.0f / 60.0f;
const glm::vec3 Near(0.0f);

// The turn of a local rotation about its own Z axis, relative to `rest`, in degrees.
float SwingOf(const glm::quat& rotation, const glm::quat& rest) {
    // Taking the rest pose off the left leaves the turn in the tail's own axes. A turn by a about
    // Z has w = cos(a/2) and z = sin(a/2), so atan2 gives half the angle and is doubled.
    const glm::quat d = glm::inverse(rest) * rotation;
    return glm::degrees(2.0f * std::atan2(d.z, d.w));
}

class Tail : public ::testing::Test {
protected:
    void SetUp() override {
        SceneRuntime::Install();
        Object = GameObject::Create("Tail");
        Object->GetTransform().SetLocalEulerAngles(RestEuler);
        // Read back before the animator exists, so that this is the unswung pose as the transform
        // stores it.
        Rest = Object->GetTransform().LocalRotation();
        Anim = Object->AddComponent<TailAnimator>();
        // With prewarm the swing has its full range from the first step, which the plain sine
        // formula needs.
        Anim->Prewarm = true;
    }
    void Run(float seconds, const glm::vec3& viewer = Near) {
        // Rounded, as the float quotient may fall just short of a whole number: 0.2 s must give 12
        // steps, not 11.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / Frame)); i < n; ++i)
            Anim->Step(Frame, viewer);
    }
    float Swing() const { return SwingOf(Object->GetTransform().LocalRotation(), Rest); }

    const glm::vec3 RestEuler{90.0f, 30.0f, 0.0f};
    glm::quat Rest;
    GameObject* Object = nullptr;
    TailAnimator* Anim = nullptr;
};

TEST_F(Tail, SwingFollowsSpeedAndRangeAboutTheLocalZAxis) {
    struct Case {
        float Speed, Range, Seconds;
    };
    for (const Case c : {Case{6.0f, 15.0f, 0.2f}, Case{3.0f, 40.0f, 0.5f}, Case{12.0f, 5.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.Speed << " range " << c.Range);
        Anim->WavingSpeed = c.Speed;
        Anim->WavingRange = c.Range;
        // The animator is shared by the cases and its phase runs on, so it is read before each
        // run.
        const float phase0 = Anim->Phase();
        Run(c.Seconds);
        const float expected = c.Range * std::sin(phase0 + c.Speed * c.Seconds);
        EXPECT_NEAR(Anim->Angle(), expected, 1e-2f);
        EXPECT_NEAR(Swing(), expected, 1e-2f);
    }
    // A swing about Z keeps the tail in its plane: its local Z axis does not move.
    const glm::vec3 z = Object->GetTransform().LocalRotation() * glm::vec3(0, 0, 1);
    const glm::vec3 restZ = Rest * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::length(z - restZ), 0.0f, 1e-5f);
}

TEST_F(Tail, SecondSegmentLagsBehindWithItsOwnRange) {
    GameObject* tip = GameObject::Create("Tip", &Object->GetTransform());
    const glm::quat tipRest = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
    tip->GetTransform().SetLocalRotation(tipRest);
    Anim->Segment = Ref<Transform>(&tip->GetTransform());
    Anim->WavingSpeed = 5.0f;
    Anim->WavingRange = 20.0f;
    Anim->SegmentLag = 1.0f;
    Anim->SegmentRangeScale = 1.5f;
    Run(0.4f);
    const float phase = Anim->Phase();
    // 30 is the range of 20 times the segment's scale of 1.5.
    EXPECT_NEAR(Anim->SegmentAngle(), 30.0f * std::sin(phase - 1.0f), 1e-3f);
    EXPECT_NEAR(SwingOf(tip->GetTransform().LocalRotation(), tipRest), Anim->SegmentAngle(), 1e-2f);
}

TEST_F(Tail, KitSettings) {
    // Without prewarm the swing grows in over the warm-up.
    Anim->Prewarm = false;
    Anim->WavingSpeed = 2.0f;
    Anim->WavingRange = 10.0f;
    Run(0.25f);
    EXPECT_NEAR(Anim->Angle(), 10.0f * 0.5f * std::sin(Anim->Phase()), 1e-3f);

    // Safe delta time: a hitch moves the phase by one capped step only.
    Anim->DeltaTime = TailAnimator::DeltaTimeMode::Safe;
    float before = Anim->Phase();
    Anim->Step(2.0f, Near);
    // The 2.0 here is the waving speed; uncapped, the two-second step would move the phase by 4.
    EXPECT_NEAR(Anim->Phase() - before, 2.0f * TailAnimator::MaxSafeStep, 1e-5f);
    Anim->DeltaTime = TailAnimator::DeltaTimeMode::Normal;

    // A fixed update rate without interpolation poses only on its steps.
    Anim->UpdateRate = 10.0f;
    Anim->InterpolateRate = false;
    before = Anim->Phase();
    Anim->Step(0.05f, Near);
    EXPECT_FLOAT_EQ(Anim->Phase(), before);
    // 0.05 s is short of the 0.1 s interval, 0.11 s passes it once. The phase then moves by the
    // whole interval, 0.2, not by the 0.22 of the time passed.
    Anim->Step(0.06f, Near);
    EXPECT_NEAR(Anim->Phase() - before, 2.0f * 0.1f, 1e-5f);

    // Beyond the distance limit the pose holds while the phase runs on.
    Anim->UpdateRate = 0.0f;
    Anim->MaxDistanceLimit = true;
    Anim->MaxDistance = 250.0f;
    const float held = Anim->Angle();
    const glm::quat heldRotation = Object->GetTransform().LocalRotation();
    before = Anim->Phase();
    // At 300 the viewer is past the limit of 250, at 200 below it is back inside.
    Run(0.3f, glm::vec3(0.0f, 300.0f, 0.0f));
    EXPECT_EQ(Anim->Angle(), held);
    EXPECT_EQ(Object->GetTransform().LocalRotation(), heldRotation);
    EXPECT_NE(Anim->Phase(), before);
    Run(Frame, glm::vec3(0.0f, 200.0f, 0.0f));
    EXPECT_NE(Anim->Angle(), held);
}

TEST_F(Tail, InterpolatedUpdateRateMovesEveryFrame) {
    Anim->UpdateRate = 10.0f;
    Anim->InterpolateRate = true;
    Anim->WavingSpeed = 3.0f;
    Anim->WavingRange = 30.0f;
    Run(0.2f);
    float last = Anim->Angle();
    int moved = 0;
    for (int i = 0; i < 5; ++i) {
        Anim->Step(Frame, Near);
        // Five frames last 0.083 s, less than one update interval, so without interpolation at
        // most one of them could change the angle.
        if (Anim->Angle() != last) ++moved;
        last = Anim->Angle();
    }
    EXPECT_EQ(moved, 5);
}

}  // namespace
}  // namespace shark
