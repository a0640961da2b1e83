// The claim screen: which special skin it offers, when Claim takes taps, and what Skip, a watched video
// and a video closed early each leave in the profile.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "NewSkinFixture.h"
#include "core/GameAds.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"

using namespace shark;
using shark::screenstest::NewSkinFixture;

namespace {

const std::string Claim = "UI/MainContainer/NewSkinUnlock/Claim";
const std::string Skip = "UI/MainContainer/NewSkinUnlock/Skip";

class ClaimScreenTest : public NewSkinFixture {
protected:
    void SetUp() override {
        NewSkinFixture::SetUp();
        Switches({{"new_unlock", "true"}});
        GameOptions::SetMission(5);
        LoadScene();
        Analytics::Reset();
    }
    // What the end screen does when it leaves with a full bar.
    void OpenClaimScreen() {
        GameOptions::SetNewUnlock(100);
        Main::Instance()->OnMenuOrNewSkin(AdPlacement::Fail, false);
        Frames(SwitchFrames);
        ASSERT_EQ(Active(), "NewSkinUnlock");
    }
};

TEST_F(ClaimScreenTest, OffersALockedSpecialSkinWithEqualChance) {
    struct Case {
        std::set<std::string> Owned;
        std::set<std::string> Offered;
    };
    // Ownership only grows, so the cases go from none owned to two.
    for (const Case& c : {Case{{}, {"croco", "dyno", "fang"}}, Case{{"croco"}, {"dyno", "fang"}},
                          Case{{"croco", "dyno"}, {"fang"}}}) {
        SCOPED_TRACE(testing::Message() << c.Owned.size() << " owned");
        Own(c.Owned);
        OpenClaimScreen();
        const int draws = 300;
        const auto counts = Tally(draws, [] {
            ClaimScreen()->Show();
            return ClaimScreen()->CurrentSkin();
        });
        std::set<std::string> offered;
        for (const auto& [skin, n] : counts) {
            offered.insert(skin);
            // Equal shares within a tenth of the draws.
            EXPECT_NEAR(n, draws / static_cast<int>(c.Offered.size()), draws / 10) << skin;
        }
        EXPECT_EQ(offered, c.Offered);
    }
}

TEST_F(ClaimScreenTest, ShowsTheOfferedSkinsPictureAndLogsIt) {
    Own({"croco", "dyno"});
    LogCapture log;
    OpenClaimScreen();
    EXPECT_EQ(ClaimScreen()->CurrentSkin(), "fang");
    EXPECT_EQ(log.Count("[SkinUnlock] Current Skin: fang"), 1);
    EXPECT_EQ(Object("UI/MainContainer/NewSkinUnlock/Skin")->GetComponent<Image>()->Sprite, "fang_icon");
    EXPECT_EQ(CustomEvents("rvImpression"), 1);
}

TEST_F(ClaimScreenTest, ClaimTakesTapsOnlyWhileAVideoIsReady) {
    Scripted->SetRewardedReady(false);
    OpenClaimScreen();
    EXPECT_FALSE(Tappable(Claim));
    EXPECT_TRUE(Tappable(Skip));
    // The video that played before this screen is ready again while the player reads.
    Scripted->SetRewardedReady(true);
    Frames(1);
    EXPECT_TRUE(Tappable(Claim));
    Scripted->SetRewardedReady(false);
    Frames(1);
    EXPECT_FALSE(Tappable(Claim));
}

TEST_F(ClaimScreenTest, EitherWayTheProgressIsSpentAndOnlyAWatchedVideoGivesTheSkin) {
    struct Case {
        const char* Name;
        const char* Button;
        bool Reward;
        bool Owned;
        int RewardedAsked, Interstitials;
    };
    for (const Case c :
         {Case{"skip", "Skip", true, false, 0, 1}, Case{"video closed early", "Claim", false, false, 1, 0},
          Case{"video watched", "Claim", true, true, 1, 0}}) {
        SCOPED_TRACE(c.Name);
        OpenClaimScreen();
        const std::string offered = ClaimScreen()->CurrentSkin();
        const std::string worn = GameOptions::FishSkin();
        const int interstitials = Interstitials();
        const int rewarded = RewardedRequests(UINewSkinUnlock::AdsType);
        Journal.clear();
        Scripted->RewardEarned = c.Reward;
        ASSERT_TRUE(Tap(std::string(ClaimPath) + "/" + c.Button));
        EXPECT_FALSE(Tap(std::string(ClaimPath) + "/" + c.Button));  // a second tap does nothing
        Frames(SwitchFrames * 3);

        EXPECT_EQ(Active(), "Menu");
        EXPECT_EQ(GameOptions::NewUnlock(), 0);
        EXPECT_EQ(Store->GetInt("NewUnlock", -1), 0);
        EXPECT_EQ(GameOptions::FishSkinIsOpen(offered), c.Owned);
        EXPECT_EQ(GameOptions::FishSkin(), c.Owned ? offered : worn);
        EXPECT_EQ(RewardedRequests(UINewSkinUnlock::AdsType) - rewarded, c.RewardedAsked);
        EXPECT_EQ(Interstitials() - interstitials, c.Interstitials);
        // The menu loads the profile's skin; a watched video loads it once more, the new one.
        EXPECT_EQ(Journaled("skin loaded"), c.Owned ? 2 : 1);
        if (c.Owned) {
            // Owned, and the next offer is one of the two still locked.
            OpenClaimScreen();
            EXPECT_NE(ClaimScreen()->CurrentSkin(), offered);
            ASSERT_TRUE(Tap(Skip));
            Frames(SwitchFrames * 3);
        }
    }
}

}  // namespace
