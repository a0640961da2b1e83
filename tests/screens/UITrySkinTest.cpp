// The try-out bubble: when the menu offers it, which skin it offers, how it drifts, and what a tap on it
// does with and without the video's reward.

#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "NewSkinFixture.h"
#include "core/CResources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace shark;
using shark::screenstest::NewSkinFixture;

namespace {

class TrySkinBubble : public NewSkinFixture {
protected:
    // The mission and the switches have to be in place before the scene loads, because the offer
    // is decided when the menu comes up.
    void Open(int mission, std::map<std::string, std::string> switches) {
        GameOptions::SetMission(mission);
        Switches(std::move(switches));
        LoadScene();
        ASSERT_EQ(Active(), "Menu");
    }
    static RectTransform& RectOf(UITrySkin& b) { return *b.GetGameObject().GetComponent<RectTransform>(); }
};

TEST_F(TrySkinBubble, NeverOnTheFirstDayNorOnAGoldDay) {
    struct Case {
        const char* Name;
        int Mission;
        const char* TrySkin;
        const char* GoldLevel;
        bool Offered;
    };
    // The mission index counts from zero, so 5 is day 6. A gold level of 5 matches that index and
    // blocks the offer; 4 does not. The chance is 100 or 0 throughout, so no case depends on luck.
    for (const Case c : {Case{"first day", 0, "100", "0", false}, Case{"gold day", 5, "100", "5", false},
                         Case{"switched off", 5, "0", "0", false}, Case{"day 6", 5, "100", "0", true},
                         Case{"day 6 beside a gold day", 5, "100", "4", true}}) {
        SCOPED_TRACE(c.Name);
        Open(c.Mission, {{"try_skin", c.TrySkin}, {"gold_level", c.GoldLevel}});
        EXPECT_EQ(Bubble() != nullptr, c.Offered);
    }
}

TEST_F(TrySkinBubble, TheChanceIsTheRemotePercentage) {
    Open(5, {{"try_skin", "30"}});
    int offered = 0;
    const int menus = 400;
    for (int i = 0; i < menus; ++i) {
        // Each return to the menu makes a new draw, so one loaded scene serves for all 400.
        Main::Instance()->OnMenu();
        Frames(1);
        offered += Bubble() != nullptr;
    }
    // At 30 percent, 400 menus should give 120 offers; anything from 100 to 140 passes.
    EXPECT_NEAR(offered, menus * 30 / 100, menus / 20);
}

TEST_F(TrySkinBubble, OffersEachOfItsEightSkinsWithEqualChanceOwnedOrNot) {
    Own({"seal", "dragon", "croco"});
    const int draws = 1600;
    const auto counts = Tally(draws, [] {
        // The bubble is made straight from its prefab, without the menu and its chance, so every
        // draw yields a skin. It is destroyed before the next one so that they do not pile up.
        GameObject* b = CResources::Instantiate("Prefab/UI/TrySkin");
        const std::string skin = b->GetComponent<UITrySkin>()->CurrentSkin();
        EXPECT_EQ(b->GetTransform().Find("Icon")->GetGameObject().GetComponent<Image>()->Sprite,
                  skin + "_icon");
        Object::Destroy(b);
        return skin;
    });
    ASSERT_EQ(counts.size(), UITrySkin::Skins.size());
    // 1600 draws over eight skins make 200 each, with 40 either way allowed. Three of the skins
    // are owned, so leaving owned ones out would drop their counts to nothing.
    for (const char* skin : UITrySkin::Skins) EXPECT_NEAR(counts.at(skin), draws / 8, draws / 40) << skin;
}

TEST_F(TrySkinBubble, DriftsAtItsSpeedBetweenRandomPointsOfItsArea) {
    Open(5, {{"try_skin", "100"}});
    UITrySkin* b = Bubble();
    ASSERT_NE(b, nullptr);
    for (int leg = 0; leg < 4; ++leg) {
        SCOPED_TRACE(leg);
        const glm::vec2 from = RectOf(*b).AnchoredPosition;
        // While the bubble drifts, LastPos() is the point it is heading for, so it has to be read
        // at the start of each leg.
        const glm::vec2 to = b->LastPos();
        EXPECT_GE(to.x, -270.0f);
        EXPECT_LE(to.x, 270.0f);
        EXPECT_GE(to.y, -100.0f);
        EXPECT_LE(to.y, 300.0f);
        const int frames = FramesFor(glm::distance(from, to) / b->Speed);
        Frames(frames / 2);
        // Half the time, half the way: a steady drift.
        EXPECT_NEAR(glm::distance(RectOf(*b).AnchoredPosition, (from + to) * 0.5f), 0.0f, 2.0f);
        // The remainder is taken by subtraction so that an odd count loses no frame: 101 frames
        // run as 50 and then 51.
        Frames(frames - frames / 2);
        EXPECT_NEAR(glm::distance(RectOf(*b).AnchoredPosition, to), 0.0f, 2.0f);
        Frames(1);
        EXPECT_NE(b->LastPos(), to);  // on to the next point
    }
    // Leaving the menu stops it.
    GameBase::Pause = true;
    Main::Instance()->OnStartGame();
    Frames(SwitchFrames);
    const glm::vec2 left = RectOf(*b).AnchoredPosition;
    Frames(60);
    // Exact equality is intended: once the menu is left, the bubble must not move at all in a
    // whole second.
    EXPECT_EQ(RectOf(*b).AnchoredPosition, left);
}

TEST_F(TrySkinBubble, ATapStartsTheLevelAndOnlyAWatchedVideoPutsTheSkinOnForIt) {
    struct Case {
        const char* Name;
        bool Ready;
        bool Reward;
        bool Worn;
    };
    Open(5, {{"try_skin", "100"}});
    for (const Case c : {Case{"no video", false, true, false}, Case{"video closed early", true, false, false},
                         Case{"video watched", true, true, true}}) {
        SCOPED_TRACE(c.Name);
        // Back from the last case's level: the menu makes a new bubble.
        GameBase::Pause = true;
        Main::Instance()->OnMenu();
        Frames(SwitchFrames);
        ASSERT_NE(Bubble(), nullptr);
        // In the first case the reward is set but no video is ready, so the reward setting alone
        // must not put the skin on.
        Scripted->SetRewardedReady(c.Ready);
        Scripted->RewardEarned = c.Reward;
        const std::string skin = Bubble()->CurrentSkin();
        const std::string own = GameOptions::FishSkin();
        const bool owned = GameOptions::FishSkinIsOpen(skin);
        // Requests add up over the cases, so the count before the tap is subtracted later.
        // Analytics and the journal are cleared instead and can be read directly.
        const int asked = RewardedRequests(UITrySkin::AdsType);
        Analytics::Reset();
        Journal.clear();
        ASSERT_TRUE(Tap(BubblePath));
        EXPECT_FALSE(Tap(BubblePath));  // a second tap does nothing
        Frames(SwitchFrames);

        EXPECT_EQ(Active(), "InGame");
        EXPECT_FALSE(GameBase::Pause);
        EXPECT_EQ(Journaled("wear " + skin), c.Worn ? 1 : 0);
        // Worn, not owned nor selected.
        EXPECT_EQ(GameOptions::FishSkin(), own);
        EXPECT_EQ(GameOptions::FishSkinIsOpen(skin), owned);
        // A request and a click are counted even when no video is ready; only the watched event
        // depends on the reward.
        EXPECT_EQ(RewardedRequests(UITrySkin::AdsType) - asked, 1);
        EXPECT_EQ(CustomEvents("rvClicked"), 1);
        EXPECT_EQ(CustomEvents("rvWatched"), c.Worn ? 1 : 0);
    }
}

}  // namespace
