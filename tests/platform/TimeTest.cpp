/*
 * Checks frame timing with a fixed clock, where results are exact, and with the system clock,
 * where only bounds can be given.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/Time.h"

using namespace shark;

TEST(Time, FixedClockGivesExactly60HzFrames) {
    Time::UseClock(std::make_unique<FixedClock>());
    EXPECT_EQ(Time::FrameCount(), 0);
    for (int i = 0; i < 120; ++i) {
        Time::BeginFrame();
        // Exact equality works because each frame delivers the same rounded value. The totals need
        // a tolerance, since 120 additions of 1/60 can gather rounding errors.
        ASSERT_EQ(Time::DeltaTime(), static_cast<float>(1.0 / 60.0));
    }
    EXPECT_EQ(Time::FrameCount(), 120);
    EXPECT_NEAR(Time::GameTime(), 2.0, 1e-9);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 2.0, 1e-9);
}

TEST(Time, TimeScaleScalesGameTimeButNotRealTime) {
    auto clock = std::make_unique<FixedClock>(0.5);
    FixedClock* c = clock.get();
    Time::UseClock(std::move(clock));
    Time::SetTimeScale(0.0f);
    Time::BeginFrame();
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::UnscaledDeltaTime(), 0.5f);
    Time::SetTimeScale(2.0f);
    Time::BeginFrame();
    EXPECT_EQ(Time::DeltaTime(), 1.0f);
    // Game time is 0 * 0.5 + 2 * 0.5 = 1. Real time ignores the scale: two frames of 0.5 plus the
    // 10 seconds advanced give 11.
    EXPECT_DOUBLE_EQ(Time::GameTime(), 1.0);
    c->Advance(10.0);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 11.0);
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST(Time, SystemClockMeasuresRealTimeAndCutsLongStalls) {
    SystemClock c;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double d = c.BeginFrame();
    EXPECT_GE(d, 0.019);
    EXPECT_LE(d, SystemClock::MaxDelta);
    EXPECT_GE(c.RealtimeSinceStartup(), d);
}
