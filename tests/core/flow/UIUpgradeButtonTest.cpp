/*
 * Checks the menu's upgrade buttons: their price and label, the purchase, the cap at the last
 * level, and when a video takes the place of the price. Levels and coins are written straight into
 * GameOptions, and a few frames then let the buttons take them over before they are read or
 * tapped. Buy taps a button and runs enough frames for the purchase to finish. Results are read
 * from GameOptions, the preference store, the world's journal, the scripted ads and the analytics
 * events.
 */
#include "FlowFixture.h"

#include "platform/Analytics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace shark;
using namespace shark::flowtest;

namespace {

class UpgradeButtons : public FlowFixture {
protected:
    void SetUp() override {
        // The base goes first, because it installs the fresh profile and the tuning that the
        // mission is then set on.
        FlowFixture::SetUp();
        // Past the first level, where the video offers count impressions.
        GameOptions::SetMission(3);
    }
    static std::string Label(const std::string& path) { return Find(path)->GetComponent<Text>()->GetText(); }
    static Button& ButtonOf(const std::string& name) {
        return *Find("Menu/Buttons/" + name)->GetComponent<Button>();
    }
    // A tap, then the pulse of the purchase.
    static void Buy(const std::string& name) {
        Tap("Menu/Buttons/" + name);
        Frames(40);
    }
    // The location is looked for before it is read, since at() throws on a missing key and events
    // of other kinds need not carry one.
    static int Impressions(const std::string& location) {
        int n = 0;
        for (const auto& e : Analytics::Events())
            n += e.Name == "rvImpression" && e.Params.count("location") &&
                 std::get<std::string>(e.Params.at("location")) == location;
        return n;
    }
};

TEST_F(UpgradeButtons, ABoughtLevelCostsThePriceOfThatLevelAndReleasesItsFish) {
    struct Case {
        const char* Button;
        int Level;  // before the purchase
        int Price;  // of Level + 1, with the built-in tuning
        const char* Fish;
    };
    const Case cases[] = {
        {"UpgradeEnergy", 0, 7, "fish 20 of 4"},
        {"UpgradeEnergy", 9, 1471, "fish 20 of 4"},
        {"UpgradeBonus", 1, 25, "fish 10 of 3"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        GameOptions::SetUPowerLevel(c.Level);
        // Both levels are written whichever button the case is about, so one loop body serves the
        // energy and the bonus button.
        GameOptions::SetUBonusLevel(c.Level);
        GameOptions::SetCoins(c.Price);  // exactly enough
        Frames(2);
        EXPECT_TRUE(Upgrade(c.Button).IsEnabled());
        EXPECT_EQ(Label(std::string("Menu/Buttons/") + c.Button + "/Descr"),
                  "LVL " + std::to_string(c.Level + 1));
        // Emptied just before the tap, so the comparison of the whole journal below also shows
        // that the purchase asked nothing else of the world.
        Calls().clear();
        // The cases make three purchases in all, and a video would only replace the fourth, so
        // each of them is paid with coins.
        Buy(c.Button);
        EXPECT_EQ(GameOptions::Coins(), 0);
        EXPECT_EQ(Upgrade(c.Button).CurrentLevel(), c.Level + 1);
        EXPECT_EQ(Calls(), Journal{c.Fish});
        // Stored at once, so a kill now keeps the purchase.
        EXPECT_EQ(Preferences::Store().GetInt(std::string(c.Button) == "UpgradeEnergy" ? "uPower" : "uBonus"),
                  c.Level + 1);
    }
    ASSERT_NE(Analytics::Last(), nullptr);
}

TEST_F(UpgradeButtons, ATapThatCannotBePaidDoesNothing) {
    // With a video ready, a button that cannot be paid could offer one instead and stay usable.
    // Taking the video away leaves coins as the only way.
    Ads->SetRewardedReady(false);
    Open();
    // One coin short of the 7 that the first level costs.
    GameOptions::SetCoins(6);
    Frames(2);
    EXPECT_FALSE(Upgrade("UpgradeEnergy").IsEnabled());
    EXPECT_FALSE(ButtonOf("UpgradeEnergy").Interactable);
    EXPECT_FALSE(Find("Menu/Buttons/UpgradeEnergy/Up")->GetComponent<Image>()->Enabled());
    Buy("UpgradeEnergy");
    EXPECT_EQ(GameOptions::Coins(), 6);
    EXPECT_EQ(GameOptions::UPowerLevel(), 0);
}

// The stored level starts at 0 and the label adds one: 48 reads LVL 49, and the last level, 49,
// reads LVL 50.
TEST_F(UpgradeButtons, TheLastLevelIsFortyNineAndThenTheButtonReadsMax) {
    Open();
    GameOptions::SetUPowerLevel(48);
    GameOptions::SetCoins(GameOptions::UPowerPrice(49));
    Frames(2);
    EXPECT_EQ(Label("Menu/Buttons/UpgradeEnergy/Descr"), "LVL 49");
    Buy("UpgradeEnergy");
    EXPECT_EQ(GameOptions::UPowerLevel(), 49);
    Frames(2);
    EXPECT_EQ(Label("Menu/Buttons/UpgradeEnergy/Descr"), "LVL 50");
    EXPECT_EQ(Label("Menu/Buttons/UpgradeEnergy/Price"), "Max");
    // The button component itself is switched off at the cap, so even a million coins cannot buy a
    // further level.
    EXPECT_FALSE(ButtonOf("UpgradeEnergy").Enabled());
    GameOptions::SetCoins(1000000);
    Buy("UpgradeEnergy");
    EXPECT_EQ(GameOptions::UPowerLevel(), 49);
}

TEST_F(UpgradeButtons, AfterThreePaidLevelsTheFourthComesByVideoAndTheCountStartsAgain) {
    Open();
    GameOptions::SetCoins(100000);
    Frames(2);
    for (int i = 0; i < 3; ++i) Buy("UpgradeEnergy");
    ASSERT_EQ(GameOptions::UPowerLevel(), 3);
    // Noted after the paid purchases, so the video level can be shown to cost nothing and the next
    // one to cost exactly its own price.
    const int coins = GameOptions::Coins();
    EXPECT_TRUE(Upgrade("UpgradeEnergy").AdsActivated());
    EXPECT_TRUE(Shown("Menu/Buttons/UpgradeEnergy/Ads"));
    EXPECT_FALSE(Shown("Menu/Buttons/UpgradeEnergy/Price"));

    Buy("UpgradeEnergy");  // the scripted video answers at once, with the reward
    EXPECT_EQ(GameOptions::UPowerLevel(), 4);
    EXPECT_EQ(GameOptions::Coins(), coins);
    EXPECT_EQ(Ads->Requests().back().Location, "upgrade_power");
    EXPECT_FALSE(Upgrade("UpgradeEnergy").AdsActivated());

    Buy("UpgradeEnergy");  // paid again
    EXPECT_EQ(GameOptions::UPowerLevel(), 5);
    EXPECT_EQ(GameOptions::Coins(), coins - GameOptions::UPowerPrice(5));

    // A video without reward grants nothing.
    Buy("UpgradeEnergy");
    // Levels 6 and 7. Together with level 5 above they are three paid levels since the last video,
    // so the next one is offered by video again.
    Buy("UpgradeEnergy");
    ASSERT_TRUE(Upgrade("UpgradeEnergy").AdsActivated());
    Ads->RewardEarned = false;
    Buy("UpgradeEnergy");
    EXPECT_EQ(GameOptions::UPowerLevel(), 7);

    // The level's end restarts the count.
    GameBase::OnLevelEnd().Raise();
    // After the event a frame runs before the button is read, and the offer is then gone although
    // its video was never rewarded.
    Frames(1);
    EXPECT_FALSE(Upgrade("UpgradeEnergy").AdsActivated());
}

TEST_F(UpgradeButtons, AnOfferOnAnUnaffordableButtonCountsOneImpressionEachTimeItAppears) {
    GameOptions::SetUPowerLevel(1);
    GameOptions::SetUFishLevel(2);
    GameOptions::SetUBonusLevel(2);
    Open();
    // Five frames with the offer in view still make one impression: it is counted when the offer
    // appears, not for each frame it is shown.
    Frames(5);
    // Energy is lowest and nothing is affordable: its video is offered, seen once.
    EXPECT_EQ(Impressions("upgrade_power"), 1);
    // Losing the video takes the offer away and getting it back makes it appear anew, which is the
    // second impression. The frames between the two changes let the button notice each of them.
    Ads->SetRewardedReady(false);
    Frames(2);
    Ads->SetRewardedReady(true);
    Frames(2);
    EXPECT_EQ(Impressions("upgrade_power"), 2);
    EXPECT_EQ(Impressions("upgrade_fish"), 0);
}

}  // namespace
