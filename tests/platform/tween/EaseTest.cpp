/*
 * Checks the easing curves through their values alone: exact ends, known midpoints, symmetry
 * between related curves, and names that convert both ways. The end and name checks loop over all
 * curves up to InOutBounce, while the others use lists written out by hand, so a new curve has to
 * be added there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/tween/Ease.h"

using namespace shark;

namespace {
// Counts through the enum's numbers, so the values must run from 0 without gaps and InOutBounce
// must stay last; a curve placed after it would go untested.
std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) all.push_back(static_cast<Ease>(i));
    return all;
}
}  // namespace

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndIsContinuousThere) {
    for (Ease e : AllEases()) {
        const std::string name(EaseName(e));
        // Compared exactly, not nearly, so that a finished ease lands on its target value.
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << name;
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << name;
        // Just inside the ends the formula itself must already be close, or the curve jumps.
        EXPECT_NEAR(EaseValue(e, 1e-5f), 0.0f, 0.01f) << name;
        // The circular curve is steep here: it is still about 0.0045 short of 1, which is why the
        // tolerance is as wide as 0.01.
        EXPECT_NEAR(EaseValue(e, 1.0f - 1e-5f), 1.0f, 0.01f) << name;
    }
}

// The powers are easy to follow: 0.5 squared is 0.25, to the fifth 0.03125, and an Out curve gives
// one minus its In curve. The Back curves leave the range from 0 to 1 on purpose.
TEST(Ease, MidpointsOfTheStandardCurves) {
    const std::vector<std::pair<Ease, float>> cases = {
        {Ease::Linear, 0.5f},         {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},      {Ease::InQuart, 0.0625f},
        {Ease::InQuint, 0.03125f},    {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
        {Ease::InExpo, 0.03125f},     {Ease::OutExpo, 0.96875f},     {Ease::InCirc, 0.1339746f},
        {Ease::OutCirc, 0.8660254f},  {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
        {Ease::OutBounce, 0.765625f}, {Ease::OutElastic, 1.015625f},
    };
    for (const auto& [ease, expected] : cases) {
        EXPECT_NEAR(EaseValue(ease, 0.5f), expected, 1e-5f) << EaseName(ease);
    }
    // The first half is InQuad at half size: 0.25 maps to 0.5, whose square 0.25 is halved to
    // 0.125.
    EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.5f, 3.0f), EaseValue(Ease::InBack, 0.5f));  // more overshoot
}

// Every "In" curve is its "Out" curve turned half a turn, and every "InOut" curve is point-symmetric
// about its middle; a wrong constant in any formula breaks one of these.
TEST(Ease, InOutAndInOutCurvesMirrorEachOther) {
    const std::vector<std::pair<Ease, Ease>> pairs = {
        {Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
        {Ease::InCubic, Ease::OutCubic},     {Ease::InQuart, Ease::OutQuart},
        {Ease::InQuint, Ease::OutQuint},     {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},       {Ease::InBack, Ease::OutBack},
        {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce},
    };
    const std::vector<Ease> inOut = {Ease::InOutSine,    Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutQuart,
                                     Ease::InOutQuint,   Ease::InOutExpo,  Ease::InOutCirc,  Ease::InOutBack,
                                     Ease::InOutElastic, Ease::InOutBounce};
    for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
        for (const auto& [in, out] : pairs) {
            // For InQuad at 0.3 this compares 0.09 with 1 - 0.91.
            EXPECT_NEAR(EaseValue(in, t), 1.0f - EaseValue(out, 1.0f - t), 1e-4f)
                << EaseName(in) << " at " << t;
        }
        for (Ease e : inOut) {
            // For InOutQuad at 0.3 the two values are 0.18 and 0.82.
            EXPECT_NEAR(EaseValue(e, t) + EaseValue(e, 1.0f - t), 1.0f, 1e-4f) << EaseName(e) << " at " << t;
        }
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesGiveNothing) {
    for (Ease e : AllEases()) {
        ASSERT_FALSE(EaseName(e).empty());
        // A name that is not found gives an empty optional, which never equals a curve.
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    // A fixed spelling is needed too, since two swapped names would still survive the round trip.
    EXPECT_EQ(EaseName(Ease::InOutBack), "InOutBack");
    // Upper and lower case must match.
    EXPECT_FALSE(EaseFromName("outquad").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
}
