/*
 * Tests the layer through which the game asks for ads. Each request is announced, logged and
 * passed to the current service, here mostly a scripted one that records requests and answers
 * inside the call unless told to hold. Forms taking a callback hand it straight to the service,
 * while the one-argument forms turn the answer into notifications: a rewarded result at once, an
 * interstitial's completion on a later frame through the main-thread dispatcher. Tests that depend
 * on timing swap in the demo service and call Init first.
 */
#include "core/GameAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "platform/Ads.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/PublisherKit.h"
#include "platform/Time.h"

using namespace shark;
using shark::test::FramesFor;
using shark::test::RunFrames;

namespace {

// Calls keeps every request, so a repeated one with the same height is still visible; Bottom holds
// the latest.
struct FakeBannerSpace final : IBannerSpace {
    void SetBottom(float height) override {
        Calls.push_back(height);
        Bottom = height;
    }
    std::vector<float> Calls;
    float Bottom = 0.0f;
};

// Counts what reaches the four notifications.
struct Outcomes {
    // The listeners capture this object and it does not remove them, so no notification may be
    // raised after it is gone.
    Outcomes() {
        GameAds::OnAdRequest().Add([this] { ++Requests; });
        GameAds::OnInterstitialAdCompleted().Add([this] { ++Interstitials; });
        GameAds::OnRewardedAdCompleted().Add([this] { ++Rewarded; });
        GameAds::OnRewardedAdSkipped().Add([this] { ++Skipped; });
    }
    int Requests = 0, Interstitials = 0, Rewarded = 0, Skipped = 0;
};

// Installs a scripted service for each test and keeps a pointer to it. Tests that switch to
// another service leave _ads alone from then on.
class GameAdsTest : public ::testing::Test {
protected:
    void SetUp() override { _ads = &Ads::UseScripted(); }
    ScriptedAds* _ads = nullptr;
};

TEST_F(GameAdsTest, InitBringsUpTheDispatcherAndTheKit) {
    LogCapture log;
    GameAds::Init();
    EXPECT_TRUE(log.Contains("[ads] init"));
    EXPECT_TRUE(MainThreadDispatcher::Installed());
    EXPECT_TRUE(Ads::Started());
    EXPECT_TRUE(PublisherKit::ManagerExists());
    // The height is known before any banner has been shown.
    EXPECT_EQ(GameAds::BannerHeight(), 155.0f);
}

TEST_F(GameAdsTest, ShowBannerTwiceReservesTheSameSpaceAndSubscribesTwice) {
    FakeBannerSpace space;
    BannerSpaceLink::Use(&space);
    // Differs from 155 on purpose: the reserved space keeps the game's own height and does not
    // follow what the service reports.
    _ads->BannerHeightPixels = 168;
    LogCapture log;
    GameAds::ShowBanner();
    GameAds::ShowBanner();
    EXPECT_EQ(space.Bottom, 155.0f);
    EXPECT_EQ(space.Calls, (std::vector<float>{155.0f, 155.0f}));
    EXPECT_EQ(_ads->BannerShows(), 2);
    EXPECT_EQ(log.Count("Qi_DEBUG:: [ads] ShowBanner -> height = 168"), 2);
    EXPECT_EQ(log.Count("Qi_DEBUG:: [ads] ShowBanner"), 4);  // the opening line and the height line, twice
    // One listener per call: the second status is heard by both.
    EXPECT_EQ(_ads->OnBannerStatus().Count(), 2u);
    // The first call's status reaches one listener and the second call's reaches two, which makes
    // three lines.
    EXPECT_EQ(log.Count("Qi_DEBUG:: [ads] banner status: height = 168"), 1 + 2);
    GameAds::HideBanner();
    // Hiding the banner leaves the reserved space as it was, so the layout does not jump.
    EXPECT_EQ(space.Bottom, 155.0f);
}

// No banner space is linked here, and the missing layout must not stop the request from reaching
// the service.
TEST_F(GameAdsTest, ShowBannerWithoutALayoutStillShowsIt) {
    GameAds::ShowBanner();
    EXPECT_EQ(_ads->BannerShows(), 1);
}

TEST_F(GameAdsTest, EveryRequestIsAnnouncedBeforeTheServiceIsAsked) {
    std::vector<std::size_t> seenBefore;
    // Notes how many requests the service had already received when the announcement came. Asking
    // the service first would give 1, 2, 3, 4 instead of 0, 1, 2, 3.
    GameAds::OnAdRequest().Add([&] { seenBefore.push_back(_ads->Requests().size()); });
    GameAds::ShowInterstitialAd("fail");
    GameAds::ShowInterstitialAd("post_level", [] {});
    GameAds::ShowRewardedAd("revive");
    GameAds::ShowRewardedAd("try_skin", [](bool) {});
    EXPECT_EQ(seenBefore, (std::vector<std::size_t>{0, 1, 2, 3}));
}

TEST_F(GameAdsTest, RequestsLogTheirLines) {
    LogCapture log;
    GameAds::ShowInterstitialAd("mid_level");
    GameAds::ShowRewardedAd("gold_level", [](bool) {});
    EXPECT_TRUE(log.Contains("[ads] show interstitial: mid_level"));
    EXPECT_TRUE(log.Contains("[ads] show reward:gold_level"));
}

TEST_F(GameAdsTest, OneArgumentInterstitialCompletesOnTheNextFrame) {
    Outcomes seen;
    // Asked from inside a frame's updates, as a screen would, ahead of the dispatcher in the same phase;
    // the service answers at once.
    HandlerId asker = 0;
    // Removes itself on its first run, so that exactly one ad is requested however many frames
    // follow.
    asker = App::Phase(FramePhase::Scene).Add([&] {
        App::Phase(FramePhase::Scene).Remove(asker);
        GameAds::ShowInterstitialAd("post_adventure");
    });
    // Init comes after the asker is added, which places the dispatcher later in the same phase.
    // That is the hard case: work queued by the asker could be drained in the very same frame, and
    // the completion has to wait for the next one.
    GameAds::Init();
    RunFrames();
    EXPECT_EQ(seen.Requests, 1);
    EXPECT_EQ(seen.Interstitials, 0) << "completion ran in the frame of the request";
    RunFrames();
    EXPECT_EQ(seen.Interstitials, 1);
    RunFrames(3);
    EXPECT_EQ(seen.Interstitials, 1);
}

// The scripted service has already answered by the time the call returns, so it is the posting to
// a later frame that keeps the completion out of the caller's stack.
TEST_F(GameAdsTest, OneArgumentInterstitialNeverCompletesInsideTheCall) {
    Outcomes seen;
    EXPECT_TRUE(GameAds::ShowInterstitialAd("post_adventure"));
    EXPECT_EQ(seen.Interstitials, 0);
    RunFrames();
    EXPECT_EQ(seen.Interstitials, 1);
}

TEST_F(GameAdsTest, CallbackFormsGoToTheServiceAsTheyAre) {
    Outcomes seen;
    _ads->HoldAnswers = true;
    _ads->RewardEarned = false;
    int continued = 0;
    std::vector<bool> results;
    GameAds::ShowInterstitialAd("post_level", [&] { ++continued; });
    GameAds::ShowRewardedAd("skin_rare", [&](bool reward) { results.push_back(reward); });
    EXPECT_EQ(continued, 0);
    // Both requests wait in the service, which shows that the layer gives no answer of its own.
    EXPECT_EQ(_ads->Held(), 2u);
    _ads->AnswerAll();
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(results, std::vector<bool>{false});
    // Whoever passes a callback is told through it alone. Raising the shared notifications as well
    // would deliver the result twice.
    EXPECT_EQ(seen.Interstitials + seen.Rewarded + seen.Skipped, 0);
    RunFrames();
    EXPECT_EQ(seen.Interstitials, 0);
}

TEST_F(GameAdsTest, RewardedResultPicksTheNotification) {
    for (bool earned : {true, false}) {
        SCOPED_TRACE(earned);
        // A new counter for each pass, so the second result is not added to the first.
        Outcomes seen;
        _ads->RewardEarned = earned;
        GameAds::ShowRewardedAd("multiply_coins");
        EXPECT_EQ(seen.Rewarded, earned ? 1 : 0);
        EXPECT_EQ(seen.Skipped, earned ? 0 : 1);
        // Drops the listeners that point to this pass's counters before those go out of scope.
        GameAds::Reset();
    }
}

TEST_F(GameAdsTest, HasRewardedAdFollowsTheService) {
    EXPECT_TRUE(GameAds::HasRewardedAd());
    _ads->SetRewardedReady(false);
    EXPECT_FALSE(GameAds::HasRewardedAd());
}

// A rewarded video the player closes early ends on the no-reward path; watched to the end, the reward.
TEST_F(GameAdsTest, DemoRewardedClosedEarlyIsSkipped) {
    DemoAds& demo = Ads::UseDemo();
    GameAds::Init();
    Outcomes seen;
    GameAds::ShowRewardedAd("multiply_coins");
    // One second into a three-second video, so closing now forfeits the reward.
    RunFrames(FramesFor(1.0));
    demo.CloseRewarded();
    EXPECT_EQ(seen.Skipped, 1);
    EXPECT_EQ(seen.Rewarded, 0);
    // Covers two things: the closed video's original end passes without a late reward, and, six
    // seconds after it was shown, the five-second refill delay is over, so the next request can
    // succeed.
    RunFrames(FramesFor(5.0));
    EXPECT_EQ(seen.Rewarded, 0);

    ASSERT_TRUE(GameAds::HasRewardedAd());
    GameAds::ShowRewardedAd("idle_earnings");
    RunFrames(FramesFor(DemoAds::RewardedSeconds));
    EXPECT_EQ(seen.Rewarded, 1);
    EXPECT_EQ(seen.Skipped, 1);
}

TEST_F(GameAdsTest, DemoInterstitialCompletesAfterItsTimeAndAFrame) {
    Ads::UseDemo();
    GameAds::Init();
    Outcomes seen;
    GameAds::ShowInterstitialAd("post_adventure");
    // At two seconds the service answers on frame 120, but the completion is only queued then and
    // is delivered on frame 121.
    RunFrames(FramesFor(DemoAds::InterstitialSeconds));
    EXPECT_EQ(seen.Interstitials, 0);
    RunFrames();
    EXPECT_EQ(seen.Interstitials, 1);
}

TEST_F(GameAdsTest, WithNoAdsEveryPlacementStillGetsItsAnswer) {
    Ads::UseNone();
    GameAds::Init();
    Outcomes seen;
    int continued = 0;
    EXPECT_FALSE(GameAds::HasRewardedAd());
    // False means that no ad was shown, yet the completion notification still comes on the next
    // frame, so a screen waiting for it is not stuck.
    EXPECT_FALSE(GameAds::ShowInterstitialAd("fail"));
    GameAds::ShowInterstitialAd("post_level", [&] { ++continued; });
    GameAds::ShowRewardedAd("revive");
    EXPECT_EQ(continued, 1);
    // The rewarded answer needs no frame, unlike the interstitial completion checked below.
    EXPECT_EQ(seen.Skipped, 1);
    RunFrames();
    EXPECT_EQ(seen.Interstitials, 1);
}

// The location is a std::string because some placements are built at run time from a prefix and a
// name.
struct PlacementCase {
    std::string Location;
    AdKind Kind;
};

TEST_F(GameAdsTest, EveryPlacementReachesTheService) {
    const PlacementCase cases[] = {
        {AdPlacement::PostLevel, AdKind::Interstitial},
        {AdPlacement::Fail, AdKind::Interstitial},
        {AdPlacement::Endgame, AdKind::Interstitial},
        {AdPlacement::PostAdventure, AdKind::Interstitial},
        {AdPlacement::MidLevel, AdKind::Interstitial},
        {AdPlacement::Revive, AdKind::Rewarded},
        {AdPlacement::MultiplyCoins, AdKind::Rewarded},
        {AdPlacement::IdleEarnings, AdKind::Rewarded},
        {AdPlacement::GoldLevel, AdKind::Rewarded},
        {AdPlacement::Upgrade("Power"), AdKind::Rewarded},
        {AdPlacement::Upgrade("fish"), AdKind::Rewarded},
        {AdPlacement::Upgrade("Bonus"), AdKind::Rewarded},
        {AdPlacement::AdsForLife, AdKind::Rewarded},
        {AdPlacement::Boost("Fat"), AdKind::Rewarded},
        {AdPlacement::Boost("Stop"), AdKind::Rewarded},
        {AdPlacement::Boost("Coins"), AdKind::Rewarded},
        {AdPlacement::Skin("common"), AdKind::Rewarded},
        {AdPlacement::Skin("Rare"), AdKind::Rewarded},
        {AdPlacement::Skin("legendary"), AdKind::Rewarded},
        {AdPlacement::UnlockNewSkin, AdKind::Rewarded},
        {AdPlacement::TrySkin, AdKind::Rewarded},
    };
    // Written out as literals in the same order as the cases, so a change to a placement constant
    // or to the way names are built is caught. Built names come out in lower case whatever the
    // input: "Power" gives upgrade_power, and "fish" stays upgrade_fish.
    const std::vector<std::string> expectedNames = {
        "post_level",   "fail",           "endgame",       "post_adventure", "mid_level",
        "revive",       "multiply_coins", "idle_earnings", "gold_level",     "upgrade_power",
        "upgrade_fish", "upgrade_bonus",  "ads_for_life",  "boost_fat",      "boost_stop",
        "boost_coins",  "skin_common",    "skin_rare",     "skin_legendary", "unlock_new_skin",
        "try_skin"};
    // Both tables are walked with one index, so unequal lengths must stop the test before the
    // loop.
    ASSERT_EQ(std::size(cases), expectedNames.size());
    for (std::size_t i = 0; i < expectedNames.size(); ++i) {
        const PlacementCase& c = cases[i];
        SCOPED_TRACE(c.Location);
        EXPECT_EQ(c.Location, expectedNames[i]);
        if (c.Kind == AdKind::Interstitial) {
            GameAds::ShowInterstitialAd(c.Location, [] {});
        } else {
            GameAds::ShowRewardedAd(c.Location, [](bool) {});
        }
        // One request per placement, no more and no less. Being an ASSERT, it also stops the test
        // before back() could be called on an empty list.
        ASSERT_EQ(_ads->Requests().size(), i + 1);
        EXPECT_EQ(_ads->Requests().back().Kind, c.Kind);
        EXPECT_EQ(_ads->Requests().back().Location, expectedNames[i]);
    }
}

}  // namespace
