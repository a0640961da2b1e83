/*
 * Follows single tweens from their first step to their death: when the start value is read, what
 * is written, how runs repeat and what the handle can do. Tests animate locals through getters and
 * setters that refer to them, move time on with 0.1 s frames or with steps of a chosen length, and
 * check values and callback counts right after. Setters and callbacks run inside the step, so
 * nothing has to be waited for. Linear easing is set where the expected value should follow
 * directly from the elapsed time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "TweenFixture.h"

using namespace shark;
using shark::tweentest::TweenFixture;

namespace {
using TweenTiming = TweenFixture;
using TweenValues = TweenFixture;
using TweenLoops = TweenFixture;
using TweenControl = TweenFixture;
}  // namespace

TEST_F(TweenTiming, StartsAtTheStartValueAndLandsExactlyOnTheEndValue) {
    Value v{2.0f};
    int starts = 0, completes = 0, kills = 0;
    Tween t = Linear(v, 12.0f, 1.0f).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; }).OnKill([&] {
        ++kills;
    });
    // An empty step starts the tween and writes its start value without using up time, so the ten
    // frames that follow cover exactly its 1 s.
    Tweens::Step(0.0f);
    EXPECT_EQ(v.V, 2.0f);
    EXPECT_EQ(starts, 1);
    Frames(5);
    EXPECT_NEAR(v.V, 7.0f, 1e-4f);
    EXPECT_TRUE(t.IsAlive());
    Frames(5);
    EXPECT_EQ(v.V, 12.0f);
    EXPECT_EQ(completes, 1);
    // Reaching the end also raises the kill callback, so it can serve for clean-up however the
    // tween ends on a living target.
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(t.IsAlive());
    const int writes = v.Writes;
    Frames(3);
    EXPECT_EQ(v.Writes, writes);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTiming, FloatFrameTimesThatMissTheEndByAnUlpStillEndOnThatFrame) {
    Value v{0.0f};
    int completes = 0;
    Linear(v, 1.0f, 1.0f).OnComplete([&] { ++completes; });
    // The sum falls about 7.5e-9 s short of the end. That must count as reached, or the tween
    // would live on for another frame.
    for (float dt : {0.7f, 0.2f, 0.1f}) Tweens::Step(dt);  // sums to 0.9999999925
    EXPECT_EQ(v.V, 1.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTiming, DelayWaitsWithoutWritingAndStartValueIsReadWhenItEnds) {
    Value v{0.0f};
    int starts = 0;
    Linear(v, 10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++starts; });
    Frames(4);
    EXPECT_EQ(v.Writes, 0);
    EXPECT_EQ(starts, 0);
    v.V = 5.0f;  // changed during the delay: the tween starts from here
    // The fifth frame uses up the 0.5 s delay exactly, so the tween starts with no progress and
    // writes the value it has just read.
    Frames(1);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(v.V, 5.0f, 1e-5f);
    Frames(5);
    // Half way from 5 to 10. A start value read at creation would be 0 and give 5.
    EXPECT_NEAR(v.V, 7.5f, 1e-4f);
    Frames(5);
    EXPECT_EQ(v.V, 10.0f);
}

TEST_F(TweenTiming, DefaultEaseIsOutQuadAndZeroDurationEndsAtOnce) {
    Value v{0.0f};
    Tweens::To(Get(v), Set(v), 10.0f, 1.0f);
    Tweens::Step(0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75 of the way.
    EXPECT_NEAR(v.V, 7.5f, 1e-5f);

    Value w{1.0f};
    int completes = 0;
    Tweens::To(Get(w), Set(w), 4.0f, 0.0f).OnComplete([&] { ++completes; });
    // With no duration to wait for, an empty step both starts and completes the tween.
    Tweens::Step(0.0f);
    EXPECT_EQ(w.V, 4.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTiming, OneHugeStepRaisesEveryCallbackOnce) {
    Value v{0.0f};
    int steps = 0, completes = 0;
    std::vector<float> seenAtUpdate;
    Linear(v, 10.0f, 1.0f).SetLoops(3).OnUpdate([&] { seenAtUpdate.push_back(v.V); }).OnStepComplete([&] {
        ++steps;
    });
    Tweens::DelayedCall(2.0f, [&] { ++completes; });
    // The step runs far past all three runs. Each finished run raises its step callback, but the
    // update callback comes once for the whole step, after the final value is written.
    Tweens::Step(50.0f);
    EXPECT_EQ(v.V, 10.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(seenAtUpdate, std::vector<float>{10.0f});
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenValues, IntegersRoundHalvesToEven) {
    int n = 0;
    std::vector<int> seen;
    Tweens::To([&] { return n; },
               [&](int x) {
                   n = x;
                   seen.push_back(x);
               },
               10, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::Step(0.25f);  // 2.5
    Tweens::Step(0.5f);   // 7.5
    Tweens::Step(0.25f);
    // 2.5 goes down to 2 and 7.5 up to 8, each to the even neighbour. Rounding halves upwards
    // would give 3 first, and cutting off the fraction would give 7 second.
    EXPECT_EQ(seen, (std::vector<int>{2, 8, 10}));
}

TEST_F(TweenValues, VectorsAndColoursMoveInAStraightLine) {
    glm::vec2 a(0.0f);
    glm::vec3 b(1.0f, 2.0f, 3.0f);
    glm::vec4 colour(1.0f, 1.0f, 1.0f, 0.0f);
    Tweens::To([&] { return a; }, [&](glm::vec2 x) { a = x; }, glm::vec2(4.0f, -8.0f), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return b; }, [&](glm::vec3 x) { b = x; }, glm::vec3(3.0f, 2.0f, 1.0f), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return colour; }, [&](glm::vec4 x) { colour = x; }, glm::vec4(0.0f, 0.5f, 1.0f, 1.0f),
               1.0f)
        .SetEase(Ease::Linear);
    Tweens::Step(0.25f);
    // A quarter of the way is exact in binary for these numbers, so the vectors can be compared
    // without tolerance.
    EXPECT_EQ(a, glm::vec2(1.0f, -2.0f));
    EXPECT_EQ(b, glm::vec3(1.5f, 2.0f, 2.5f));
    EXPECT_EQ(colour, glm::vec4(0.75f, 0.875f, 1.0f, 0.25f));
    Tweens::Step(0.75f);
    EXPECT_EQ(colour, glm::vec4(0.0f, 0.5f, 1.0f, 1.0f));
}

TEST_F(TweenValues, RotationsTakeTheShortArc) {
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // The same rotation written with the opposite sign: the long way round would pass 135 degrees.
    Tweens::To([&] { return q; }, [&](glm::quat x) { q = x; }, -quarter, 1.0f).SetEase(Ease::Linear);
    Tweens::Step(0.5f);
    EXPECT_NEAR(glm::degrees(glm::angle(q)), 45.0f, 1e-3f);
    const glm::vec3 axis = glm::axis(q);
    // A quaternion and its negative are the same rotation but report opposite axes, so the sign is
    // left out here and in the dot product below.
    EXPECT_NEAR(std::abs(axis.y), 1.0f, 1e-4f);
    Tweens::Step(0.5f);
    EXPECT_NEAR(std::abs(glm::dot(q, quarter)), 1.0f, 1e-6f);
}

TEST_F(TweenValues, RelativeEndAndFromValues) {
    Value v{2.0f};
    // A relative end is added to the start value: 2 + 3 = 5.
    Linear(v, 3.0f, 1.0f).SetRelative();
    Tweens::Step(1.0f);
    EXPECT_EQ(v.V, 5.0f);

    Value w{8.0f};
    // From turns the tween round: it starts at the given 2 and ends at the value w had, 8. The end
    // of 0 passed to Linear is replaced.
    Linear(w, 0.0f, 1.0f).From(2.0f);
    EXPECT_EQ(w.V, 2.0f);  // jumps at once, before any step
    Tweens::Step(0.5f);
    EXPECT_EQ(w.V, 5.0f);
    Tweens::Step(0.5f);
    EXPECT_EQ(w.V, 8.0f);

    Value r{8.0f};
    // With a relative tween the From value is an offset too: 8 - 4 = 4.
    Linear(r, 0.0f, 1.0f).SetRelative().From(-4.0f);
    EXPECT_EQ(r.V, 4.0f);
}

// One row of the loop table: the loop settings, the time reached in a single step, and the value
// expected then of a 1 s tween from 0 to 10.
struct LoopCase {
    LoopType Type;
    int Loops;
    float At;
    float Expected;
};

TEST_F(TweenLoops, RestartAndYoyoRuns) {
    // Yoyo at 1.25 s is a quarter of the way back, so 10 - 2.5 = 7.5. Restart with three runs
    // stays on 10 at 3.0 s, because the last run does not rewind.
    const std::vector<LoopCase> cases = {
        {LoopType::Restart, 3, 1.5f, 5.0f},  {LoopType::Restart, 3, 2.25f, 2.5f},
        {LoopType::Restart, 3, 3.0f, 10.0f}, {LoopType::Yoyo, 2, 1.25f, 7.5f},
        {LoopType::Yoyo, 2, 2.0f, 0.0f},     {LoopType::Yoyo, 3, 3.0f, 10.0f},
        {LoopType::Yoyo, 3, 2.5f, 5.0f},
    };
    for (const LoopCase& c : cases) {
        Value v{0.0f};
        int steps = 0;
        Linear(v, 10.0f, 1.0f).SetLoops(c.Loops, c.Type).OnStepComplete([&] { ++steps; });
        Tweens::Step(c.At);
        EXPECT_NEAR(v.V, c.Expected, 1e-4f) << "loops " << c.Loops << " at " << c.At;
        // Runs last 1 s, so the whole seconds elapsed are the number of finished runs.
        EXPECT_EQ(steps, static_cast<int>(std::floor(c.At)));
        // Tweens stopped part way still refer to v, which ends with this pass of the loop.
        Tweens::KillAll();
    }
}

TEST_F(TweenLoops, YoyoRunsTheEaseBackwards) {
    Value v{0.0f};
    Tweens::To(Get(v), Set(v), 10.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Tweens::Step(1.25f);  // 0.75 of the way along the reversed run
    // The reversed run reads the same curve from its end: 0.25 s back is position 0.75, and InQuad
    // gives 0.75 * 0.75 = 0.5625. Easing afresh from 10 to 0 would give 9.375.
    EXPECT_NEAR(v.V, 5.625f, 1e-4f);
}

TEST_F(TweenLoops, EndlessLoopRunsUntilKilled) {
    Value v{1.0f};
    int completes = 0, kills = 0, steps = 0;
    Tween pulse = Linear(v, 1.2f, 2.0f)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { ++kills; });
    Frames(1000);  // 100 s
    EXPECT_TRUE(pulse.IsAlive());
    // 100 s hold fifty runs of 2 s. The number is even, so the value is back at its start.
    EXPECT_EQ(steps, 50);
    EXPECT_NEAR(v.V, 1.0f, 1e-3f);
    pulse.Kill();
    EXPECT_FALSE(pulse.IsAlive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    Frames(5);
    EXPECT_NEAR(v.V, 1.0f, 1e-3f);  // killed where it stood
}

TEST_F(TweenLoops, CompletingAnEndlessLoopEndsItsCurrentRun) {
    Value v{0.0f};
    int completes = 0;
    Tween t = Linear(v, 10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Tweens::Step(1.5f);  // on the way back
    // The current run is the second and goes backwards, so completing lands on 0, not on 10.
    t.Complete();
    EXPECT_EQ(v.V, 0.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsAlive());
}

TEST_F(TweenControl, PausePlayRestartAndDeadHandles) {
    Value v{0.0f};
    Tween t = Linear(v, 10.0f, 1.0f).SetDelay(0.2f);
    Frames(4);
    // Of the 0.4 s, the delay takes 0.2 s and the tween gets 0.2 s.
    EXPECT_NEAR(v.V, 2.0f, 1e-4f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Frames(3);
    EXPECT_NEAR(v.V, 2.0f, 1e-4f);
    t.Play();
    Frames(1);
    // The three paused frames do not count, so one more frame moves it from 2 to 3.
    EXPECT_NEAR(v.V, 3.0f, 1e-4f);
    t.Restart();  // start value at once, then the delay again
    EXPECT_EQ(v.V, 0.0f);
    // These two frames are spent on the delay; movement begins with the next one.
    Frames(2);
    EXPECT_EQ(v.V, 0.0f);
    Frames(1);
    EXPECT_NEAR(v.V, 1.0f, 1e-4f);
    t.Complete();
    EXPECT_EQ(v.V, 10.0f);

    // Everything on a dead or empty handle is a no-op.
    for (Tween dead : {t, Tween{}}) {
        EXPECT_FALSE(dead);
        // The setters can still be chained on a dead handle, but nothing is stored: the failing
        // callback must never be raised.
        dead.SetDelay(1.0f).SetLoops(3).OnComplete([] { FAIL(); });
        dead.Pause();
        dead.Play();
        dead.Restart();
        dead.Complete();
        dead.Kill(true);
        EXPECT_EQ(dead.Elapsed(), 0.0f);
    }
}

TEST_F(TweenControl, TimingIsFixedOnceTheTweenHasStarted) {
    Value v{0.0f};
    Tween t = Linear(v, 10.0f, 1.0f);
    Tweens::Step(0.5f);
    t.SetDelay(5.0f).SetLoops(4);
    Tweens::Step(0.5f);
    // Had the late delay or loop count been taken, the tween would not be finished after 1 s.
    EXPECT_EQ(v.V, 10.0f);
    EXPECT_FALSE(t.IsAlive());
}

TEST_F(TweenControl, UnscaledTweensIgnoreTheTimeScale) {
    Value scaled{0.0f}, unscaled{0.0f};
    Linear(scaled, 10.0f, 1.0f);
    Linear(unscaled, 10.0f, 1.0f).SetUpdate(true);
    // A scale of zero stops scaled time, while the unscaled tween still gets 0.1 s from each
    // frame.
    Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_EQ(scaled.V, 0.0f);
    EXPECT_NEAR(unscaled.V, 5.0f, 1e-4f);
}
