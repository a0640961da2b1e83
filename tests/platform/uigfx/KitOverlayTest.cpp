/*
 * Exercises the overlay that draws placeholder ads, the banner and the rate-us dialog, without a
 * GPU. The demo ad service holds the state of an ad, and the overlay shows it as UI objects in the
 * fixture's scene. Tests start something on the service or the publisher kit, advance whole
 * frames, tap the resulting buttons, and check both the callbacks and what is still visible. The
 * overlay notices a replaced service on a frame, so a frame has to pass after each change of
 * service before it presents anything.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/Ads.h"
#include "platform/PreferenceStore.h"
#include "platform/Preferences.h"
#include "platform/PublisherKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "platform/uigfx/KitOverlay.h"

using namespace shark;
using shark::uitest::UiFixture;

namespace {

class KitOverlayTest : public UiFixture {
protected:
    // The memory store goes in before the ad service starts and the overlay is installed, so saved
    // preferences on the machine neither affect the tests nor get changed by them.
    void SetUp() override {
        UiFixture::SetUp();
        Preferences::Use(std::make_unique<MemoryPreferenceStore>());
        Demo = &Ads::UseDemo();
        Ads::Start();
        Overlay.Install();
    }
    // A missing button gives false, which fails the caller's expectation instead of crashing the
    // run. A button that exists must have a RectTransform, because its address is where the tap
    // goes.
    bool Click(Button* b) {
        if (!b) return false;
        return Tap(Over(*b->GetGameObject().GetComponent<RectTransform>()));
    }
    // Turns seconds into frames at 60 a second. The added half rounds to the nearest frame:
    // without it, a product such as 2.9 x 60 that lands just under 174 would be cut to 173.
    static int Seconds(float s) { return static_cast<int>(s * 60.0f + 0.5f); }

    // Not owned. It has to be set again after another call of UseDemo, as the rewarded test does.
    DemoAds* Demo = nullptr;
    KitOverlay Overlay;
};

TEST_F(KitOverlayTest, InterstitialCoversTheScreenForTwoSecondsThenContinues) {
    // A counter and not a flag, so a callback that runs twice is caught too.
    int continued = 0;
    Demo->ShowInterstitial("post_level", [&] { ++continued; });
    GameObject* ad = Overlay.Placeholder();
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->ActiveInHierarchy());
    EXPECT_NE(Overlay.PlaceholderBody()->Content.find("Advertisement placeholder"), std::string::npos);
    EXPECT_NE(Overlay.PlaceholderBody()->Content.find("post_level"), std::string::npos);
    EXPECT_FALSE(Overlay.CloseButton()->GetGameObject().ActiveSelf()) << "an interstitial cannot be closed";
    EXPECT_TRUE(Tap(Window({360.0f, 100.0f}))) << "the placeholder takes every touch";

    Frames(Seconds(1.0f));
    EXPECT_EQ(Overlay.PlaceholderCountdown()->Content, "The game continues in 1 s");
    // Together with the 60 frames above this makes 119, one short of two seconds. The next single
    // frame is the 120th and must be the one that continues the game.
    Frames(Seconds(1.0f) - 1);
    EXPECT_EQ(continued, 0);
    Frames(1);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(ad->ActiveInHierarchy());
    EXPECT_FALSE(Tap(Window({360.0f, 100.0f}))) << "gone, it lets touches through";
}

TEST_F(KitOverlayTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* Name;
        std::optional<float> CloseAfter;  // seconds; none: watched to the end
        bool Reward;
    };
    const Case cases[] = {
        {"watched", std::nullopt, true}, {"closed at once", 0.0f, false}, {"closed late", 2.9f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Demo = &Ads::UseDemo();
        Frames(1);  // the overlay follows the new service
        // Empty until the callback runs, which keeps "no answer yet" apart from "answered without
        // a reward".
        std::optional<bool> result;
        Demo->ShowRewarded("revive", [&](bool reward) { result = reward; });
        ASSERT_NE(Overlay.Placeholder(), nullptr);
        ASSERT_TRUE(Overlay.CloseButton()->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(Overlay.PlaceholderCountdown()->Content, "Reward in 3 s");
        // Tests whether a time is given, not whether it is above zero: "closed at once" holds 0.0
        // and still takes this branch, after no frames at all.
        if (c.CloseAfter) {
            // For the late case this is 174 frames, six short of the 180 that earn the reward.
            Frames(Seconds(*c.CloseAfter));
            EXPECT_FALSE(result.has_value());
            EXPECT_TRUE(Click(Overlay.CloseButton()));
        } else {
            Frames(Seconds(3.0f));
        }
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.Reward);
        EXPECT_FALSE(Overlay.Placeholder()->ActiveInHierarchy());
    }
}

TEST_F(KitOverlayTest, BannerIsAsManyPixelsHighAsTheServiceReports) {
    int reported = 0;
    // Added before the banner is shown, so the first report of its height is not missed.
    Demo->OnBannerStatus().Add([&](int h) { reported = h; });
    Demo->ShowBanner();
    ASSERT_NE(Overlay.Banner(), nullptr);
    auto* rect = Overlay.Banner()->GetComponent<RectTransform>();
    // The second window has three quarters of the first one's size. A banner of fixed canvas
    // height would shrink with it, while the reported height is in pixels and must hold in both.
    for (glm::vec2 window : {glm::vec2(720.0f, 1280.0f), glm::vec2(540.0f, 960.0f)}) {
        UiDisplay::SetSize(window);
        Frames(1);
        const glm::vec4 b = uitest::Bounds(*rect);
        EXPECT_NEAR(b.w - b.y, static_cast<float>(reported), 0.5f);
        EXPECT_NEAR(b.y, 0.0f, 0.01f) << "at the bottom";
        EXPECT_NEAR(b.z - b.x, window.x, 0.5f) << "across the screen";
    }
    EXPECT_EQ(reported, DemoAds::BannerHeightPixels);
}

TEST_F(KitOverlayTest, ANewServiceGetsThePresenterAndUninstallLeavesNothing) {
    DemoAds& fresh = Ads::UseDemo();
    fresh.ShowInterstitial("fail", [] {});
    // The service was replaced after Install, and no frame has passed in which the overlay could
    // find out.
    EXPECT_EQ(Overlay.Placeholder(), nullptr) << "not yet followed";
    Frames(1);
    ASSERT_NE(Overlay.Placeholder(), nullptr) << "set as presenter, it is shown what already runs";
    EXPECT_TRUE(Overlay.Placeholder()->ActiveInHierarchy());
    Overlay.Uninstall();
    // A further frame would bring to light a canvas that is rebuilt by something still hooked into
    // the frame.
    Frames(1);
    EXPECT_EQ(GameObject::Find(KitOverlay::CanvasName), nullptr);
}

TEST_F(KitOverlayTest, RateUsDialogAnswersWithTheChosenButton) {
    struct Case {
        RateUsChoice Choice;
        bool AskedAgain;
    };
    for (const Case& c : {Case{RateUsChoice::Rate, false}, Case{RateUsChoice::Later, true},
                          Case{RateUsChoice::Never, false}}) {
        SCOPED_TRACE(static_cast<int>(c.Choice));
        // Forgets the previous answer. Choosing Rate leaves RateUsWanted false, and that must not
        // leak into the case for Later.
        Preferences::Store().DeleteAll();
        ASSERT_TRUE(PublisherKit::ShowRateUsPopup());
        ASSERT_NE(Overlay.RateUsDialog(), nullptr);
        EXPECT_TRUE(Overlay.RateUsDialog()->ActiveInHierarchy());
        EXPECT_TRUE(Click(Overlay.RateButton(c.Choice)));
        EXPECT_FALSE(Overlay.RateUsDialog()->ActiveInHierarchy());
        EXPECT_EQ(PublisherKit::RateUsWanted(), c.AskedAgain);
    }
}

}  // namespace
