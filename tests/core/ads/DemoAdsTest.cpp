/*
 * Checks the ad services themselves: the timed demo, the one with no ads and the scripted one used
 * by other tests. Demo ads live on the frame clock, so a typical test asks for an ad, runs to one
 * frame short of the expected moment, checks that nothing has happened, then runs one more frame.
 * Common to all the services is that a refused request still gets its answer, so a waiting caller
 * can go on.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "platform/Ads.h"
#include "platform/PublisherKit.h"

using namespace shark;
using shark::test::FramesFor;
using shark::test::RunFrames;

namespace {

// Keeps what the demo asks to have drawn. Banner is optional so that "not asked yet" differs from
// a height of 0, and Shown keeps every placeholder so that the countdown can be compared over
// time.
struct RecordingPresenter final : IAdsPresenter {
    void ShowBanner(int heightPixels) override { Banner = heightPixels; }
    void ShowPlaceholder(const AdPlaceholder& ad) override { Shown.push_back(ad); }
    void HidePlaceholder() override { ++Hides; }
    std::optional<int> Banner;
    std::vector<AdPlaceholder> Shown;
    int Hides = 0;
};

// Starts the demo service before listening for music requests, since the kit must be up to send
// them. Each request is recorded in order: true pauses the music, false resumes it.
class DemoAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _demo = &Ads::UseDemo();
        Ads::Start();
        PublisherKit::OnPauseMusic().Add([this](bool pause) { _music.push_back(pause); });
    }

    DemoAds* _demo = nullptr;
    std::vector<bool> _music;
};

TEST_F(DemoAdsTest, InterstitialContinuesAfterTwoSecondsWithTheMusicPaused) {
    int continued = 0;
    EXPECT_TRUE(_demo->ShowInterstitial("post_level", [&] { ++continued; }));
    EXPECT_EQ(_music, std::vector<bool>{true});
    // At two seconds FramesFor gives 120, so 119 frames run here and the 120th ends the ad.
    RunFrames(FramesFor(DemoAds::InterstitialSeconds) - 1);
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(_demo->Showing());
    RunFrames();
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(_demo->Showing());
    EXPECT_EQ(_music, (std::vector<bool>{true, false}));
    // Well past the end, to show that the callback is not repeated.
    RunFrames(FramesFor(3.0));
    EXPECT_EQ(continued, 1);
}

TEST_F(DemoAdsTest, RewardedWatchedToTheEndGivesTheReward) {
    std::vector<bool> results;
    ASSERT_TRUE(_demo->IsRewardedReady());
    _demo->ShowRewarded("revive", [&](bool r) { results.push_back(r); });
    // Showing a video uses up the ready one at once, not when it ends.
    EXPECT_FALSE(_demo->IsRewardedReady());
    RunFrames(FramesFor(DemoAds::RewardedSeconds) - 1);
    EXPECT_TRUE(results.empty());
    RunFrames();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(_music, (std::vector<bool>{true, false}));
}

TEST_F(DemoAdsTest, RewardedClosedEarlyGivesNothing) {
    std::vector<bool> results;
    _demo->ShowRewarded("multiply_coins", [&](bool r) { results.push_back(r); });
    // 90 frames, half of the three-second video.
    RunFrames(FramesFor(1.5));
    _demo->CloseRewarded();
    // The answer comes from inside CloseRewarded, with no frame run in between.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(_demo->Showing());
    EXPECT_EQ(_music, (std::vector<bool>{true, false}));
    // Passes the moment at which the video would have ended by itself; a timer left running would
    // add a second result.
    RunFrames(FramesFor(3.0));
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(DemoAdsTest, ARewardedVideoIsReadyAgainFiveSecondsAfterOneIsShown) {
    int readies = 0;
    _demo->OnRewardedReady().Add([&] { ++readies; });
    _demo->ShowRewarded("idle_earnings", [](bool) {});
    // The delay counts from the showing, not from the end. The first video is over by now, so the
    // refusal below comes from the missing video and not from an ad still on screen.
    RunFrames(FramesFor(DemoAds::RewardedReadyDelay) - 1);
    EXPECT_FALSE(_demo->IsRewardedReady());
    // Asked for while not ready: answered at once, without the reward.
    std::vector<bool> results;
    _demo->ShowRewarded("revive", [&](bool r) { results.push_back(r); });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(readies, 0);
    RunFrames();
    EXPECT_TRUE(_demo->IsRewardedReady());
    EXPECT_EQ(readies, 1);
    // Readiness is announced once per refill, not on each frame it lasts.
    RunFrames(FramesFor(6.0));
    EXPECT_EQ(readies, 1);
}

TEST_F(DemoAdsTest, OneFullScreenAdAtATime) {
    int continued = 0;
    std::vector<bool> results;
    _demo->ShowInterstitial("post_level", [&] { ++continued; });
    // Returns false, yet still runs its callback at once: that is the 1 counted below, while the
    // first ad's own callback is pending and brings the count to 2 at the end.
    EXPECT_FALSE(_demo->ShowInterstitial("fail", [&] { ++continued; }));
    _demo->ShowRewarded("revive", [&](bool r) { results.push_back(r); });
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(results, std::vector<bool>{false});
    // The refused video did not use up the ready one.
    EXPECT_TRUE(_demo->IsRewardedReady());
    // The close button belongs to rewarded videos only.
    _demo->CloseRewarded();
    EXPECT_TRUE(_demo->Showing());
    RunFrames(FramesFor(DemoAds::InterstitialSeconds));
    EXPECT_EQ(continued, 2);
}

// The finished ad must be cleared before its callback runs; otherwise the nested request would be
// refused as a second ad at the same time, and its callback would fire immediately.
TEST_F(DemoAdsTest, ACallbackMayAskForTheNextAd) {
    std::vector<bool> results;
    _demo->ShowInterstitial("post_level",
                            [&] { _demo->ShowInterstitial("fail", [&] { results.push_back(true); }); });
    RunFrames(FramesFor(DemoAds::InterstitialSeconds));
    EXPECT_TRUE(_demo->Showing());
    // The nested ad gets its full time, counted from its own start.
    RunFrames(FramesFor(DemoAds::InterstitialSeconds));
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(DemoAdsTest, PresenterSeesThePlaceholdersAndItsCloseButtonForfeits) {
    RecordingPresenter presenter;
    _demo->SetPresenter(&presenter);
    int statuses = 0;
    // The listener is added before ShowBanner because the status is sent during that call.
    _demo->OnBannerStatus().Add([&](int height) {
        EXPECT_EQ(height, DemoAds::BannerHeightPixels);
        ++statuses;
    });
    _demo->ShowBanner();
    EXPECT_EQ(presenter.Banner, DemoAds::BannerHeightPixels);
    EXPECT_EQ(_demo->BannerHeight(), DemoAds::BannerHeightPixels);
    EXPECT_EQ(statuses, 1);

    std::vector<bool> results;
    _demo->ShowRewarded("try_skin", [&](bool r) { results.push_back(r); });
    RunFrames(FramesFor(1.0));
    ASSERT_FALSE(presenter.Shown.empty());
    const AdPlaceholder& first = presenter.Shown.front();
    EXPECT_EQ(first.Kind, AdKind::Rewarded);
    EXPECT_EQ(first.Location, "try_skin");
    EXPECT_TRUE(first.CanClose);
    EXPECT_NE(std::string(first.Text).find("Advertisement"), std::string::npos);
    // The presenter is called again as time passes: the first placeholder has the full 3 s left,
    // and after 60 frames the latest has 2 s.
    EXPECT_FLOAT_EQ(first.SecondsLeft, 3.0f);
    EXPECT_NEAR(presenter.Shown.back().SecondsLeft, 2.0f, 1e-3);
    // The player taps the close button the presenter draws.
    _demo->CloseRewarded();
    EXPECT_EQ(results, std::vector<bool>{false});
    // Closing takes the placeholder down exactly once.
    EXPECT_EQ(presenter.Hides, 1);
}

TEST_F(DemoAdsTest, WithoutTheKitManagerNoMusicRequest) {
    PublisherKit::Reset();  // the manager is gone; our listener with it
    std::vector<bool> music;
    // Listening again after the reset matters: the fixture's own listener is gone, so its silence
    // would prove nothing.
    PublisherKit::OnPauseMusic().Add([&](bool pause) { music.push_back(pause); });
    _demo->ShowInterstitial("fail", [] {});
    EXPECT_TRUE(music.empty());
}

// With no ads, the interstitial reports false but continues the caller, and the video answers
// without a reward. Both happen inside the call, as no frame is run.
TEST(NoAdsTest, NeverReadyAndAnswersAtOnce) {
    NoAds none;
    int continued = 0;
    std::vector<bool> results;
    EXPECT_FALSE(none.IsRewardedReady());
    EXPECT_FALSE(none.ShowInterstitial("fail", [&] { ++continued; }));
    none.ShowRewarded("revive", [&](bool r) { results.push_back(r); });
    none.ShowBanner();
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(none.BannerHeight(), 0);
}

// Answers are queued whatever their kind and released first in, first out. Each result follows the
// state at the time of asking: "revive" keeps its reward although readiness is switched off before
// it is answered, while "try_skin", asked for afterwards, gets false.
TEST(ScriptedAdsTest, HeldAnswersComeInOrder) {
    ScriptedAds ads;
    ads.HoldAnswers = true;
    ads.RewardEarned = true;
    std::vector<std::string> order;
    ads.ShowRewarded("revive", [&](bool r) { order.push_back(r ? "revive:true" : "revive:false"); });
    ads.ShowInterstitial("fail", [&] { order.push_back("fail"); });
    ads.SetRewardedReady(false);
    ads.ShowRewarded("try_skin", [&](bool r) { order.push_back(r ? "try:true" : "try:false"); });
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(ads.Answer());
    EXPECT_EQ(order, std::vector<std::string>{"revive:true"});
    ads.AnswerAll();
    EXPECT_EQ(order, (std::vector<std::string>{"revive:true", "fail", "try:false"}));
    // False says that nothing is held any more.
    EXPECT_FALSE(ads.Answer());
}

TEST(ScriptedAdsTest, ReadyNotificationOnlyWhenTurningReady) {
    ScriptedAds ads;
    int readies = 0;
    ads.OnRewardedReady().Add([&] { ++readies; });
    // The service starts out ready, so this changes nothing and must not notify; the later step
    // from false to true gives the single count.
    ads.SetRewardedReady(true);
    ads.SetRewardedReady(false);
    ads.SetRewardedReady(true);
    EXPECT_EQ(readies, 1);
}

TEST(AdsServiceTest, ResetGoesBackToAFreshDemo) {
    Ads::UseNone();
    EXPECT_EQ(Ads::Demo(), nullptr);
    Ads::Reset();
    ASSERT_NE(Ads::Demo(), nullptr);
    EXPECT_TRUE(Ads::Service().IsRewardedReady());
    // A null service falls back to the one with no ads, so Service() still has an object to
    // return.
    Ads::Use(nullptr);
    EXPECT_STREQ(Ads::Service().Name(), "none");
}

}  // namespace
