/*
 * Drives the game scene's controller through the menu, play, the end screen and the sub screens,
 * and checks what it shows and what it asks of its partners. Saved values and remote switches that
 * shape a level are set first; Open then loads the scene and runs frames until the opening fade is
 * over. Taps and direct calls on the controller move the flow on, and Settle lets a screen switch
 * end before the active screen is read. Results come from the shared Calls journal, from
 * SharkCalls, from the scripted ads and from the analytics events.
 */
#include "FlowFixture.h"

#include "core/GamePurchase.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace shark;
using namespace shark::flowtest;

namespace {

class MainFlow : public FlowFixture {};

// A custom event is matched by its own name, an event of another kind by the text of its kind, so
// a test can ask for either with one string. Each comparison yields 0 or 1, which the sum adds up.
int AnalyticsCount(const std::string& name) {
    int n = 0;
    for (const auto& e : Analytics::Events())
        n += (e.Kind == AnalyticsKind::Custom ? e.Name : std::string(Analytics::KindName(e.Kind))) == name;
    return n;
}

TEST_F(MainFlow, StartsInTheMenuWithTheBannerAndBuildsTheWorld) {
    // Capturing has to begin before Open, because the menu is entered, and logged, while Open
    // runs.
    LogCapture log;
    Open();
    EXPECT_EQ(M().ActiveScreenName(), "Menu");
    EXPECT_TRUE(M().InMenu());
    EXPECT_FALSE(M().Switching());
    EXPECT_TRUE(GameBase::Pause);
    EXPECT_EQ(Ads->BannerShows(), 1);
    EXPECT_EQ(log.Count("[main] screen: Menu"), 1);
    // The first level: no day label and the mission card folded away at once.
    EXPECT_FALSE(Shown("Menu/Level"));
    EXPECT_EQ(CountOf("MissionBar main"), 1);
    EXPECT_EQ(CountOf("MissionBar at 0,-200"), 1);
    // CountOf compares whole entries, and the card writes its seconds with std::to_string, hence
    // the six decimals. Zero seconds means folded without a visible movement.
    EXPECT_EQ(CountOf("MissionBar hide 0.000000"), 1);
    EXPECT_EQ(CountOf("track"), 1);
    EXPECT_EQ(CountOf("map"), 1);
    for (const char* other : {"InGame", "End", "Back", "Shop"}) EXPECT_FALSE(Shown(other)) << other;
    // The banner takes its space off the bottom of the layout.
    auto* container = GameObject::Find("UI/MainContainer")->GetComponent<RectTransform>();
    // The container's bottom edge rises by the banner's height while its top edge stays. The menu
    // background gets the same amount with the opposite sign, which cancels that lift for the
    // background alone.
    EXPECT_FLOAT_EQ(container->OffsetMin().y, GameAds::BannerHeightUnits);
    EXPECT_FLOAT_EQ(container->OffsetMax().y, 0.0f);
    EXPECT_FLOAT_EQ(Find("Menu/Bg")->GetComponent<RectTransform>()->OffsetMin().y,
                    -GameAds::BannerHeightUnits);
}

TEST_F(MainFlow, WithoutAdsTheMenuComesWithoutBanner) {
    GamePurchase::AdsDisabled = true;
    Open();
    EXPECT_EQ(M().ActiveScreenName(), "Menu");
    EXPECT_EQ(Ads->BannerShows(), 0);
    // The flag is static and outlives this fixture, so it is put back for the tests that run later
    // in the same process.
    GamePurchase::AdsDisabled = false;
}

TEST_F(MainFlow, ALevelGoesFromTheStartButtonToTheEndScreenAndBackToTheMenu) {
    GameOptions::SetMission(4);
    Open();
    // Missions count from zero and the label counts from one, so mission 4 reads DAY 5.
    EXPECT_EQ(Find("Menu/Level")->GetComponent<Text>()->GetText(), "DAY 5");
    Tap("Menu/StartButton");
    // The pause is lifted by the tap itself, before the switch to the play screen has run its
    // frames.
    EXPECT_FALSE(GameBase::Pause);
    Settle();
    EXPECT_EQ(M().ActiveScreenName(), "InGame");
    EXPECT_FALSE(Shown("Menu"));
    // The panel moved to the controller, so it stays on screen during play.
    EXPECT_EQ(&M().MainMissionObject()->GetTransform().Parent()->GetGameObject(), &M().GetGameObject());
    EXPECT_EQ(AnalyticsCount("missionStarted"), 1);
    EXPECT_NE(std::find(SharkCalls.begin(), SharkCalls.end(), "protection 5.000000"), SharkCalls.end());

    // The fake shark writes its entry and then runs the callback the flow handed to it. If the
    // flow had not installed one, nothing here would pause the game or open the end screen.
    Shark.EndLevel();
    EXPECT_TRUE(GameBase::Pause);
    Settle();
    EXPECT_EQ(M().ActiveScreenName(), "End");
    EXPECT_EQ(CountOf("show End"), 1);

    Tap("End/Menu");
    Settle();
    EXPECT_TRUE(M().InMenu());
    // Each arrival in the menu builds the world again: once when the scene opened and once on this
    // return.
    EXPECT_EQ(CountOf("track"), 2);
    EXPECT_EQ(CountOf("MissionBar main"), 2);
}

TEST_F(MainFlow, RepeatedOrOutOfPlaceCallsDoNothing) {
    Open();
    M().OnEndGame();  // not playing
    EXPECT_EQ(M().ActiveScreenName(), "Menu");
    // The second call arrives while the switch started by the first is still running, and must not
    // count a second start.
    M().OnStartGame();
    M().OnStartGame();
    EXPECT_EQ(AnalyticsCount("missionStarted"), 1);
    M().OnShop();  // the menu is gone
    M().OnStartGame();
    Settle();
    EXPECT_EQ(M().ActiveScreenName(), "InGame");

    M().OnEndGame();
    M().OnEndGame();
    Settle();
    EXPECT_EQ(CountOf("show End"), 1);

    // Like a start, a revive lifts the pause at once. It also sets the mark that makes the second
    // OnRevive below do nothing.
    M().OnRevive();
    EXPECT_FALSE(GameBase::Pause);
    EXPECT_TRUE(GameOptions::LevelRevived);
    Settle();
    EXPECT_EQ(M().ActiveScreenName(), "InGame");
    M().OnEndGame();
    Settle();
    M().OnRevive();  // one revive a level
    EXPECT_TRUE(GameBase::Pause);
    EXPECT_EQ(M().ActiveScreenName(), "End");
    EXPECT_EQ(std::count(SharkCalls.begin(), SharkCalls.end(), "shark revived"), 1);
}

// A day has ten levels, and the switch gives the gold level's place in it, counted from zero. With
// 4, missions 4, 14 and 24 match (14 % 10 = 4), while 3, 5 and 9 do not, and neither does the very
// first level.
TEST_F(MainFlow, GoldBonusLevelsComeAtTheSwitchedPlaceOfEachDay) {
    Remote({{"gold_level", "4"}});
    struct Case {
        int Mission;
        bool Gold;
    };
    const Case cases[] = {{0, false}, {4, true}, {14, true}, {24, true}, {5, false}, {3, false}, {9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mission);
        GameOptions::SetMission(c.Mission);
        Open();
        EXPECT_EQ(GameOptions::LevelIsGold, c.Gold);
        // The bonus controls and the ordinary ones exclude each other, so each one is checked in
        // both kinds of level.
        EXPECT_EQ(Shown("Menu/BonusStart"), c.Gold);
        EXPECT_EQ(Shown("Menu/BonusSkip"), c.Gold);
        EXPECT_EQ(Shown("Menu/BonusTitle"), c.Gold);
        EXPECT_EQ(Shown("Menu/StartButton"), !c.Gold);
        EXPECT_EQ(Shown("Menu/Buttons"), !c.Gold);
        EXPECT_EQ(Shown("Menu/ShopButton"), !c.Gold);
        EXPECT_EQ(Shown("Menu/Levels"), !c.Gold);
        // The frame after Destroy lets the removal take effect, so that the next round reads a
        // controller from its own load and not the one of the previous mission.
        Object::Destroy(&M().GetGameObject());
        Frames(1);
    }
}

TEST_F(MainFlow, ASkippedGoldLevelCountsAsPassedWithoutARetryMark) {
    Remote({{"gold_level", "4"}});
    GameOptions::SetMission(14);
    // The mark is set beforehand so that the check after the skip shows it being cleared, not
    // merely never set.
    GameOptions::SetLevelRetry(true);
    Open();
    ASSERT_TRUE(GameOptions::LevelIsGold);
    Tap("Menu/BonusSkip");
    // Passing moves the mission from 14 to 15 at the tap. The pause stays on, since no play began.
    EXPECT_EQ(GameOptions::Mission(), 15);
    EXPECT_FALSE(GameOptions::LevelRetry());
    EXPECT_FALSE(GameOptions::LevelIsGold);
    EXPECT_TRUE(GameBase::Pause);
    Settle();
    EXPECT_TRUE(M().InMenu());
    EXPECT_TRUE(Shown("Menu/StartButton"));
}

TEST_F(MainFlow, AGoldLevelStartsAfterItsVideoAndASkippedVideoSkipsTheLevel) {
    Remote({{"gold_level", "4"}});
    GameOptions::SetMission(4);
    Open();
    Tap("Menu/BonusStart");
    EXPECT_FALSE(GameBase::Pause);
    EXPECT_EQ(AnalyticsCount("bonusLevelStarted"), 1);
    ASSERT_FALSE(Ads->Requests().empty());
    EXPECT_EQ(Ads->Requests().back().Location, "gold_level");

    Object::Destroy(&M().GetGameObject());
    Frames(1);
    // The first half lifted the pause. It is set again by hand, so that the second half starts
    // from a stopped game as the first one did.
    GameBase::Pause = true;
    Ads->RewardEarned = false;
    Open();
    Tap("Menu/BonusStart");
    EXPECT_TRUE(GameBase::Pause);
    // Without the reward the level is not played, yet the mission still moves from 4 to 5, just as
    // with the skip button.
    EXPECT_EQ(GameOptions::Mission(), 5);
}

// With no button affordable, exactly one carries the offer. The lowest level wins, as in 3, 2, 3
// for the shoal, and when all three stand at 2 the energy button takes it.
TEST_F(MainFlow, TheVideoOfferGoesToTheLowestUpgradeWhenNoneIsAffordable) {
    struct Case {
        int Energy, Shoal, Bonus;
        const char* Offer;
    };
    const Case cases[] = {
        {3, 3, 2, "UpgradeBonus"},
        {2, 2, 2, "UpgradeEnergy"},
        {3, 2, 3, "UpgradeShoal"},
        {1, 5, 5, "UpgradeEnergy"},
    };
    GameOptions::SetMission(3);
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Offer);
        GameOptions::SetUPowerLevel(c.Energy);
        GameOptions::SetUFishLevel(c.Shoal);
        GameOptions::SetUBonusLevel(c.Bonus);
        // The buttons look at the levels during a frame, so the new values need one before the
        // offer can be read.
        Frames(1);
        for (const char* name : {"UpgradeEnergy", "UpgradeShoal", "UpgradeBonus"}) {
            EXPECT_EQ(Upgrade(name).UseAds, std::string(name) == c.Offer) << name;
            EXPECT_EQ(Shown("Menu/Buttons/" + std::string(name) + "/Ads"), std::string(name) == c.Offer)
                << name;
        }
    }
    // Once one is affordable nothing is offered by video (the chosen button sees it first, then all).
    GameOptions::SetCoins(100000);
    Frames(2);
    for (const char* name : {"UpgradeEnergy", "UpgradeShoal", "UpgradeBonus"})
        EXPECT_FALSE(Upgrade(name).UseAds);
}

TEST_F(MainFlow, AnAdventureRunAddsToItsTotalsAndReturnsToTheMenu) {
    GameOptions::SetAdventureScore(10);
    Open();
    M().OnAdventure();
    EXPECT_TRUE(GameOptions::Adventure);
    Settle();
    GameOptions::LevelScore = 25;
    M().OnEndGame();
    // The run's 25 points are added to the saved 10 as soon as the run ends, before the ad and the
    // way back to the menu.
    EXPECT_EQ(GameOptions::AdventureScore(), 35);
    // The interstitial answers at once here, and its end opens the menu.
    Settle();
    EXPECT_TRUE(M().InMenu());
    ASSERT_FALSE(Ads->Requests().empty());
    EXPECT_EQ(Ads->Requests().back().Location, "post_adventure");
}

TEST_F(MainFlow, SubScreensOpenOnlyFromTheMenuAndAMissingScreenIsSkipped) {
    Open();
    Tap("Menu/ShopButton");
    Settle();
    EXPECT_EQ(M().ActiveScreenName(), "Shop");
    EXPECT_NE(std::find(SharkCalls.begin(), SharkCalls.end(), "model hidden"), SharkCalls.end());
    Tap("Shop/Close");
    Settle();
    EXPECT_TRUE(M().InMenu());
    // The last entry is compared, not just any, because the model has to be visible again once the
    // shop is closed.
    EXPECT_EQ(SharkCalls.back(), "model shown");

    // This scene has no options screen.
    LogCapture log;
    Tap("Menu/OptionsButton");
    Settle();
    EXPECT_TRUE(M().InMenu());
    EXPECT_TRUE(log.Contains("[main] the game scene has no Options screen: staying on Menu"));
}

// Mission 0 is the first level and mission 4 a gold one under this switch, so both stay without a
// bubble. Mission 5 is an ordinary level and gets exactly one.
TEST_F(MainFlow, ATrySkinBubbleNeverComesOnTheFirstOrAGoldLevel) {
    Remote({{"gold_level", "4"}, {"try_skin", "100"}});
    struct Case {
        int Mission;
        bool Bubble;
    };
    for (const Case c : {Case{0, false}, Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.Mission);
        GameOptions::SetMission(c.Mission);
        Open();
        int bubbles = 0;
        // A bubble is a direct child of the menu named Card. Children that are already destroyed
        // but still listed are left out of the count.
        for (Transform* child : Find("Menu")->GetTransform().Children())
            bubbles += child->GetGameObject().Name() == "Card" && child->GetGameObject().IsAlive();
        EXPECT_EQ(bubbles, c.Bubble ? 1 : 0);
        Object::Destroy(&M().GetGameObject());
        Frames(1);
    }
}

TEST_F(MainFlow, BossLevelsGetTheIconPanelAndAShortStartProtection) {
    GameOptions::SetMission(9);
    Open();
    EXPECT_EQ(CountOf("MissionIcon main"), 1);
    EXPECT_EQ(CountOf("MissionIcon show 0.000000"), 1);
    // The protection is set within this call, so no frames are needed before the journal is read.
    // It is 1 second here, against 5 on the ordinary mission 4.
    M().OnStartGame();
    EXPECT_NE(std::find(SharkCalls.begin(), SharkCalls.end(), "protection 1.000000"), SharkCalls.end());
}

}  // namespace
