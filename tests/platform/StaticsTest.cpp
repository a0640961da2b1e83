/*
 * Moves the static platform classes away from their start values, calls Statics::ResetAll and
 * checks that each touched value is back.
 */
#include <gtest/gtest.h>

#include "platform/App.h"
#include "platform/Device.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/Time.h"

using namespace shark;

TEST(Statics, ResetAllPutsEveryStaticClassBackToItsStartState) {
    Time::SetTimeScale(3.0f);
    Time::BeginFrame();
    Application::SetTargetFrameRate(30);
    Application::Quit();
    Device::SetReachability(NetworkReachability::ViaLocalAreaNetwork);
    Preferences::Store().SetInt("Coins", 5);
    App::Phase(FramePhase::Scene).Add([] {});
    // The comma operator resets first and draws second, so first holds the opening value of the
    // start sequence. The source has then moved on by one draw, and only a reset makes the later
    // draw equal again.
    const int first = (Random::Reset(), Random::Range(0, 1 << 30));

    Statics::ResetAll();
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_EQ(Device::Reachability(), NetworkReachability::NotReachable);
    EXPECT_FALSE(Preferences::Store().HasKey("Coins"));
    EXPECT_TRUE(App::Phase(FramePhase::Scene).Empty());
    EXPECT_EQ(Random::Range(0, 1 << 30), first);
    for (const char* name : {"Log", "Time", "Random", "Device", "Application", "Preferences", "Resources", "App"}) {
        EXPECT_NE(Statics::Names().find(name), std::string::npos) << name;
    }
}
