/*
 * Runs the real end scene to check how coins earned while away are paid out. The fixture sets a
 * fixed clock to create the idle coins, opens the scene, taps a claim button by its path and steps
 * frames until the balance and the active screen change. Waits are worked out from the screens'
 * own delay constants, so the steps must follow the order open, tap, coins arrive, shower
 * finishes. The scripted video offer decides which buttons show and whether the larger claim pays
 * out.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "EndScreensFixture.h"
#include "platform/Device.h"
#include "screens/UICoinCollection.h"
#include "screens/UIWelcomeBack.h"

using namespace shark;
using namespace std::chrono;
using shark::screenstest::EndScreensFixture;

namespace {

const std::string Back = "UI/MainContainer/Back/";

// The player was away five hours; the built-in rate is 400 coins an hour.
class WelcomeBack : public EndScreensFixture {
protected:
    void SetUp() override {
        EndScreensFixture::SetUp();
        auto clock = std::make_unique<FixedWallClock>(system_clock::time_point{seconds(1797969600)});
        // Device takes ownership of the clock, so this pointer is kept to move time on afterwards.
        FixedWallClock* wall = clock.get();
        Device::UseWallClock(std::move(clock));
        // The first Init leaves a time to measure from; the second, five hours later, finds 5 ×
        // 400 = 2000 idle coins.
        GameOptions::Init();
        wall->Advance(hours(5));
        GameOptions::Init();
        GameOptions::SetCoins(100);
    }

    // Opens the game scene; the controller opens Back with the idle coins, whose Show runs as its
    // fade-in starts, in the first frame.
    void Open() {
        ASSERT_TRUE(SceneManager::LoadScene("end_screens"));
        Frames(2);
        ASSERT_NE(Main::Instance(), nullptr);
        ASSERT_EQ(Main::Instance()->ActiveScreenName(), "Back");
    }

    static void CoinsArrive() {
        Frames(FramesFor(UICoinCollection::PopSeconds + UICoinCollection::FlySeconds) + 1);
    }
    // Counted from the arrival of the coins, so call it after CoinsArrive.
    static void ShowerFinishes() { Frames(FramesFor(UICoinCollection::FinishDelay) + 1); }
};

TEST_F(WelcomeBack, FiveHoursPayTwoThousandPlainOrSixThousandByVideo) {
    struct Case {
        const char* Button;
        bool RewardEarned;
        int Paid;
    };
    const Case cases[] = {
        {"Claim", true, 2000},
        {"ClaimSimple", true, 2000},
        {"ClaimMore", true, 6000},
        // A video that ends without the reward pays the plain amount.
        {"ClaimMore", false, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Button << " earned " << c.RewardEarned);
        // Claim is offered only while no video is ready, so its case needs readiness off; the
        // other two buttons need it on.
        Scripted->SetRewardedReady(std::string(c.Button) != "Claim");
        Scripted->RewardEarned = c.RewardEarned;
        Open();
        EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 2000.0f);
        // ClaimSimple stays hidden until this delay has passed, so its case could not be tapped
        // earlier.
        Frames(FramesFor(UIWelcomeBack::ClaimSimpleDelay));
        ASSERT_TRUE(Tap(Back + c.Button));
        // One tap disables all three buttons, which keeps a second tap from paying again during
        // the coin flight.
        EXPECT_FALSE(Tappable(Back + "Claim"));
        EXPECT_FALSE(Tappable(Back + "ClaimMore"));
        EXPECT_FALSE(Tappable(Back + "ClaimSimple"));

        // Stops three frames short of the arrival; the four frames below then end one frame past
        // it, so the credit is pinned to the landing and not to the tap.
        Frames(FramesFor(UICoinCollection::PopSeconds + UICoinCollection::FlySeconds) - 3);
        EXPECT_EQ(GameOptions::Coins(), 100) << "credited before the coins arrive";
        Frames(4);
        EXPECT_EQ(GameOptions::Coins(), 100 + c.Paid);
        EXPECT_EQ(Store->GetInt("Coins", -1), 100 + c.Paid);
        EXPECT_EQ(Main::Instance()->ActiveScreenName(), "Back");

        ShowerFinishes();
        EXPECT_EQ(Main::Instance()->ActiveScreenName(), "Menu");
        EXPECT_EQ(GameOptions::Coins(), 100 + c.Paid) << "credited once";
        // Straight to the menu: no interstitial on this screen.
        EXPECT_EQ(Interstitials(), 0);
        GameOptions::SetCoins(100);
    }
    // Both ClaimMore cases ask for a video, but only the one that earned its reward counts as
    // watched.
    EXPECT_EQ(RewardedRequests("idle_earnings"), 2);
    EXPECT_EQ(CustomEvents("rvWatched"), 1);
}

TEST_F(WelcomeBack, ButtonsFollowTheVideoAndTheAdsSwitch) {
    struct Case {
        bool Ready;
        bool AdsOff;
        bool Claim, ClaimMore, ClaimSimpleAtOnce, ClaimSimpleLater;
    };
    // With a video ready, switching ads off brings ClaimSimple up at once instead of after the
    // delay. Without a video there is just Claim, whatever the switch says.
    const Case cases[] = {
        {true, false, false, true, false, true},
        {true, true, false, true, true, true},
        {false, false, true, false, false, false},
        {false, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ready " << c.Ready << " ads off " << c.AdsOff);
        Scripted->SetRewardedReady(c.Ready);
        GamePurchase::AdsDisabled = c.AdsOff;
        Open();
        EXPECT_EQ(Visible(Back + "Claim"), c.Claim);
        EXPECT_EQ(Tappable(Back + "ClaimMore"), c.ClaimMore);
        EXPECT_EQ(Visible(Back + "ClaimSimple"), c.ClaimSimpleAtOnce);
        // Open has already run two frames, so this check falls just short of the delay and the
        // next one just past it.
        Frames(FramesFor(UIWelcomeBack::ClaimSimpleDelay) - 3);
        EXPECT_EQ(Visible(Back + "ClaimSimple"), c.ClaimSimpleAtOnce);
        Frames(3);
        EXPECT_EQ(Visible(Back + "ClaimSimple"), c.ClaimSimpleLater);
        // Taps a button this row is sure to show by now, so the screen closes before the next row
        // opens it again.
        EXPECT_TRUE(Tap(Back + (c.Ready ? "ClaimSimple" : "Claim")));
        CoinsArrive();
        ShowerFinishes();
        Frames(SwitchFrames);
    }
}

TEST_F(WelcomeBack, VideoBecomingReadyWhileOpenOffersTheVideoClaim) {
    Scripted->SetRewardedReady(false);
    Open();
    EXPECT_TRUE(Visible(Back + "Claim"));
    EXPECT_FALSE(Visible(Back + "ClaimMore"));

    // The buttons swap during this call: no frame runs before the checks. ClaimSimple still has
    // its delay to wait out.
    Scripted->SetRewardedReady(true);
    EXPECT_FALSE(Visible(Back + "Claim"));
    EXPECT_TRUE(Tappable(Back + "ClaimMore"));
    EXPECT_FALSE(Visible(Back + "ClaimSimple"));
    Frames(FramesFor(UIWelcomeBack::ClaimSimpleDelay) + 1);
    EXPECT_TRUE(Visible(Back + "ClaimSimple"));
    EXPECT_TRUE(Tap(Back + "ClaimMore"));
    CoinsArrive();
    // 100 to start with plus three times 2000.
    EXPECT_EQ(GameOptions::Coins(), 6100);
}

TEST_F(WelcomeBack, VideoBecomingReadyDuringAClaimChangesNothing) {
    Scripted->SetRewardedReady(false);
    Open();
    ASSERT_TRUE(Tap(Back + "Claim"));
    // Outside a claim this would bring ClaimMore up, as the test above shows; here it would offer
    // a second payment.
    Scripted->SetRewardedReady(true);
    EXPECT_FALSE(Tappable(Back + "Claim"));
    EXPECT_FALSE(Tappable(Back + "ClaimMore"));
    CoinsArrive();
    ShowerFinishes();
    EXPECT_EQ(GameOptions::Coins(), 2100);
    EXPECT_EQ(Main::Instance()->ActiveScreenName(), "Menu");

    // Once the screen has gone, a video that becomes ready does not touch it.
    Frames(SwitchFrames);
    // The video is already ready, so it is withdrawn first to make the next call a real change.
    Scripted->SetRewardedReady(false);
    Scripted->SetRewardedReady(true);
    EXPECT_FALSE(Visible(Back + "ClaimMore"));
}

TEST_F(WelcomeBack, NoIdleCoinsOpenTheMenuDirectly) {
    // The clock has not moved since the Init in SetUp, so no time away is left to pay for. Open is
    // not used because it insists on the Back screen.
    GameOptions::Init();
    LoadScene();
    EXPECT_EQ(Main::Instance()->ActiveScreenName(), "Menu");
    EXPECT_FALSE(Visible(BackPath));
}

}  // namespace
