/*
 * Checks the record of haptic pulses against a clock moved by hand. Each pulse is stamped with the
 * time of the clock installed in Time, so a test advances the clock first, pulses, and then
 * compares exact times. The pulse list and the totals are static state, and the counts asserted
 * need both to be empty when a test starts.
 */
#include "platform/Haptics.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/Time.h"

using namespace shark;

namespace {

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto clock = std::make_unique<FixedClock>();
        // The raw pointer must be taken before the move, which leaves the unique_ptr empty. Time
        // owns the clock from then on.
        _clock = clock.get();
        Time::UseClock(std::move(clock));
    }
    FixedClock* _clock = nullptr;
};

TEST_F(HapticsTest, EveryPulseIsRecordedWithKindAndRealTime) {
    _clock->Advance(1.5);
    Haptics::LightImpact();
    _clock->Advance(0.25);
    Haptics::SoftImpact();
    // No advance before this pulse: the clock may stand still between two pulses and both are
    // recorded.
    Haptics::LightImpact();

    ASSERT_EQ(Haptics::Pulses().size(), 3u);
    EXPECT_EQ(Haptics::Pulses()[0].Kind, HapticPulseKind::LightImpact);
    EXPECT_DOUBLE_EQ(Haptics::Pulses()[0].Time, 1.5);
    EXPECT_EQ(Haptics::Pulses()[1].Kind, HapticPulseKind::SoftImpact);
    EXPECT_DOUBLE_EQ(Haptics::Pulses()[1].Time, 1.75);
    EXPECT_EQ(Haptics::Count(HapticPulseKind::LightImpact), 2u);
    EXPECT_EQ(Haptics::Count(HapticPulseKind::SoftImpact), 1u);
    EXPECT_EQ(Haptics::Count(), 3u);
}

TEST_F(HapticsTest, HistoryIsBoundedButTotalsKeepCounting) {
    const std::size_t total = Haptics::HistoryLimit + 10;
    for (std::size_t i = 0; i < total; ++i) {
        // Advancing before the pulse puts the nth pulse at n seconds.
        _clock->Advance(1.0);
        Haptics::LightImpact();
    }
    EXPECT_EQ(Haptics::Pulses().size(), Haptics::HistoryLimit);
    EXPECT_EQ(Haptics::Count(), total);
    // The newest pulses are the ones kept, oldest first: the 11th pulse (at 11 s) to the last.
    EXPECT_DOUBLE_EQ(Haptics::Pulses()[0].Time, 11.0);
    EXPECT_DOUBLE_EQ(Haptics::Pulses()[1].Time, 12.0);
    EXPECT_DOUBLE_EQ(Haptics::Pulses().back().Time, static_cast<double>(total));
}

TEST_F(HapticsTest, DevicesAreOptionalAndResetForgetsEverything) {
    // Whatever this machine has (usually nothing), pulses must still be recorded and nothing may fail.
    Haptics::UseDevices(true);
    Haptics::LightImpact();
    Haptics::SoftImpact();
    EXPECT_EQ(Haptics::Count(), 2u);

    Haptics::Reset();
    // Holds on a machine with a device too: Reset must close whatever UseDevices(true) opened.
    EXPECT_FALSE(Haptics::DeviceOpen());
    EXPECT_EQ(Haptics::Count(), 0u);
    EXPECT_TRUE(Haptics::Pulses().empty());
}

TEST_F(HapticsTest, WithoutDevicesNothingIsOpened) {
    // UseDevices was not called, and a pulse alone must not open a device.
    Haptics::LightImpact();
    EXPECT_FALSE(Haptics::DeviceOpen());
}

}  // namespace
