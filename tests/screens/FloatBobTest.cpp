/*
 * Checks that a FloatBob turns its object about the vertical and pulses its scale on two sine
 * waves around the object's starting values. Each test builds a buoy of scale 2, may change fields
 * before a frame runs, then steps 60 Hz frames and reads the local transform back as an angle and
 * a scale.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "ScreenFixture.h"
#include "screens/FloatBob.h"

using namespace shark;
using shark::screenstest::ScreenFixture;

namespace {

class ScreensFloatBob : public ScreenFixture {
protected:
    FloatBob* Make() {
        Object = GameObject::Create("Buoy");
        Object->GetTransform().SetLocalScale(glm::vec3(2.0f));
        auto* bob = Object->AddComponent<FloatBob>();
        bob->SwayDegrees = 10.0f;
        bob->SwaySeconds = 8.0f;
        bob->Pulse = 0.1f;
        bob->PulseSeconds = 4.0f;
        return bob;
    }
    // The sway angle about the vertical, in degrees, signed.
    float Sway() const {
        // A turn by a about the vertical is the quaternion w = cos(a/2), y = sin(a/2), so doubling
        // atan2(y, w) gives a with its sign. This holds only while x and z stay zero.
        const glm::quat q = Object->GetTransform().LocalRotation();
        return glm::degrees(2.0f * std::atan2(q.y, q.w));
    }
    float Scale() const { return Object->GetTransform().LocalScale().x; }

    GameObject* Object = nullptr;
};

struct BobCase {
    float Seconds;
    float SwayDegrees;  // 10 × sin(2π t / 8)
    float Scale;        // 2 × (1 + 0.1 × sin(2π t / 4))
};

class ScreensFloatBobOverTime : public ScreensFloatBob, public ::testing::WithParamInterface<BobCase> {};

TEST_P(ScreensFloatBobOverTime, SwaysAndBreathesAroundItsSceneValues) {
    const BobCase& c = GetParam();
    Make();
    Frames(FramesFor(c.Seconds));  // the first frame starts it and already advances one step
    EXPECT_NEAR(Sway(), c.SwayDegrees, 0.05f);
    EXPECT_NEAR(Scale(), c.Scale, 0.002f);
}

INSTANTIATE_TEST_SUITE_P(Times, ScreensFloatBobOverTime,
                         ::testing::Values(BobCase{1.0f, 7.0711f, 2.2f}, BobCase{2.0f, 10.0f, 2.0f},
                                           BobCase{3.0f, 7.0711f, 1.8f}, BobCase{4.0f, 0.0f, 2.0f},
                                           BobCase{6.0f, -10.0f, 2.0f}));

TEST_F(ScreensFloatBob, APhaseShiftsBothWaves) {
    FloatBob* bob = Make();
    // Phase counts in whole periods, so 0.25 puts both waves at their crest: 10 × sin(π/2) = 10
    // degrees and 2 × (1 + 0.1) = 2.2.
    bob->Phase = 0.25f;
    Frames(1);
    EXPECT_NEAR(Sway(), 10.0f, 0.05f);
    EXPECT_NEAR(Scale(), 2.2f, 0.002f);
}

TEST_F(ScreensFloatBob, AZeroPeriodHoldsStill) {
    FloatBob* bob = Make();
    // A period of zero cannot divide the time, so each wave has to rest at its middle: no sway,
    // scale 2.
    bob->SwaySeconds = 0.0f;
    bob->PulseSeconds = 0.0f;
    Frames(FramesFor(3.0f));
    EXPECT_NEAR(Sway(), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

}  // namespace
