// The mission card: the main panel and the bonus cards, built from the real templates.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CardFixture.h"
#include "core/GameEvents.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/Coins.h"
#include "screens/UICoinCollection.h"

using namespace shark;
using shark::cardstest::CardFixture;

namespace {

// Puts mission cards made from the real templates through their life, from setup to the goal being
// met, the level ending or the card going away. A test sets the mission index and counters in
// GameOptions and GameMissions, sets the card up as main panel or bonus card, then steps frames
// and reads the widgets, journal, analytics and level coins. The card looks at its goal once a
// second, so timed tests allow up to a second before it is seen and count the follow-up delay from
// there. Those globals are shared by cards and cases, which is why loops set or reset them on each
// round.
class MissionCard : public CardFixture {
protected:
    // Frames until the card has seen its goal met; -1 when it does not within `limit` frames.
    static int FramesUntilDone(const UIMission& card, int limit = 200) {
        // The frame is stepped before the card is asked, so the result counts from 1 and at least
        // one frame runs even for a card that is already done.
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (card.Done()) return i;
        }
        return -1;
    }
    static const AnalyticsEvent* LastCustom(const std::string& name) {
        // The search runs from the newest event back, so earlier events of the same name do not
        // matter. The pointer refers to the stored event and should be read before more are
        // logged.
        for (auto it = Analytics::Events().rbegin(); it != Analytics::Events().rend(); ++it)
            if (it->Kind == AnalyticsKind::Custom && it->Name == name) return &*it;
        return nullptr;
    }
    static glm::vec2 Size(const Ref<GameObject>& o) { return o->GetComponent<RectTransform>()->SizeDelta; }
};

TEST_F(MissionCard, TemplatesHangFromTheTopCentreAndOfferABigEnoughFinishButton) {
    for (const char* path : {"Prefab/UI/MissionBar", "Prefab/UI/MissionIcon", "Prefab/UI/Mission"}) {
        SCOPED_TRACE(path);
        UIMission* card = Card(path);
        ASSERT_NE(card, nullptr);
        const auto* rect = card->GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr);
        // Both anchors sit on one point, so SizeDelta is the card's actual size and does not
        // stretch with the parent.
        EXPECT_EQ(rect->AnchorMin, glm::vec2(0.5f, 1.0f));
        EXPECT_EQ(rect->AnchorMax, glm::vec2(0.5f, 1.0f));
        EXPECT_NE(card->GetComponent<CanvasGroup>(), nullptr);
        EXPECT_NE(card->Button.Get(), nullptr);
        EXPECT_NE(card->Icon.Get(), nullptr);
        EXPECT_NE(card->BgFill.Get(), nullptr);
        // Hidden until there is something to show.
        EXPECT_FALSE(Shown(card->Check));
        EXPECT_FALSE(Shown(card->Coin));
        // A template may come without a finish button; the checks below this loop require one only
        // of MissionBar.
        if (card->Finish.Get()) {
            EXPECT_FALSE(Shown(card->Finish));
            const glm::vec2 finish = card->Finish->GetComponent<RectTransform>()->SizeDelta;
            EXPECT_GE(finish.x, 88.0f);
            EXPECT_GE(finish.y, 88.0f);
        }
    }
    UIMission* bar = Card("Prefab/UI/MissionBar");
    EXPECT_EQ(bar->GetComponent<RectTransform>()->SizeDelta, glm::vec2(640.0f, 150.0f));
    EXPECT_NE(bar->Finish.Get(), nullptr);
    UIMission* bonus = Card("Prefab/UI/Mission");
    EXPECT_NE(bonus->Line.Get(), nullptr);
    EXPECT_NE(bonus->CoinCollection.Get(), nullptr);
    EXPECT_NE(bonus->Reward.Get(), nullptr);
}

TEST_F(MissionCard, MainPanelShowsTheCurrentCatalogueMission) {
    // Fill is the count divided by the goal and stops at full: 4 of 10 gives 0.4, while 25 of 10
    // gives 1.0 and the text reads 10/10, not 25/10.
    const struct {
        int Mission;
        const char* Template;
        const char* Caption;
        const char* Title;
        const char* Icon;
        int Fish, Sharks;
        float Fill;
        const char* Count;  // null: no count shown
    } cases[] = {
        {0, "Prefab/UI/MissionBar", "DAY 1", "Catch 10 fish", "fish", 4, 0, 0.4f, "4/10"},
        {0, "Prefab/UI/MissionBar", "DAY 1", "Catch 10 fish", "fish", 25, 0, 1.0f, "10/10"},
        // No progress variable: a full bar and no count; no icon: the fish.
        {2, "Prefab/UI/MissionBar", "DAY 3", "Eat a shark", "fish", 0, 0, 1.0f, nullptr},
        {3, "Prefab/UI/MissionBar", "DAY 4", "Hunt 2 sharks", "shark", 0, 1, 0.5f, "1/2"},
        // An icon the atlas does not hold shows the fish.
        {4, "Prefab/UI/MissionBar", "DAY 5", "Catch 300 fish", "fish", 120, 0, 0.4f, "120/300"},
        {9, "Prefab/UI/MissionIcon", "BOSS FIGHT", "Grow up and eat the Boss", "fish", 0, 0, 1.0f, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Mission) + " " + c.Caption);
        GameOptions::SetMission(c.Mission);
        // StartLevel clears the counters, so it has to come before the fish count is set. Sharks
        // are counted in GameOptions instead.
        GameMissions::StartLevel();
        GameMissions::SetValue("fish", c.Fish);
        GameOptions::LevelSharks = c.Sharks;
        UIMission* card = Card(c.Template);
        ASSERT_NE(card, nullptr);
        card->SetMain();
        Frames(1);
        EXPECT_TRUE(card->IsMain());
        EXPECT_EQ(card->Level->GetText(), c.Caption);
        EXPECT_EQ(card->Descr->GetText(), c.Title);
        EXPECT_EQ(card->Icon->Sprite, c.Icon);
        EXPECT_EQ(card->RewardCoins(), 0);
        EXPECT_FALSE(Shown(card->Coin));
        EXPECT_EQ(card->Button->GetComponent<Image>()->Color, card->ColorBlue);
        EXPECT_TRUE(Shown(card->Bg));
        EXPECT_TRUE(Shown(card->Descr));
        // The short title and the finish button belong to a goal that is met while the level goes
        // on, so a fresh panel shows neither.
        EXPECT_FALSE(Shown(card->Short));
        EXPECT_FALSE(Shown(card->Finish));
        EXPECT_NEAR(card->BgFill->FillAmount, c.Fill, 1e-6f);
        if (c.Count) {
            EXPECT_TRUE(card->TextFill->Enabled());
            EXPECT_EQ(card->TextFill->GetText(), c.Count);
        } else {
            EXPECT_FALSE(card->TextFill->Enabled());
        }
        Object::Destroy(&card->GetGameObject());
        // The shark count is global and would otherwise leak into the tests' later cards.
        GameOptions::LevelSharks = 0;
    }
}

TEST_F(MissionCard, APanelSetUpBeforeItsFirstActivationKeepsItsPlaceAndItsHiddenWindow) {
    // As the screen flow does it: the panel is made under the menu while the menu is still off.
    GameObject* menu = MakeInactive("Menu");
    GameOptions::SetMission(0);
    GameObject* o = CResources::Instantiate("Prefab/UI/MissionBar", &menu->GetTransform());
    ASSERT_NE(o, nullptr);
    UIMission* card = o->GetComponent<UIMission>();
    // Setup, position and hiding all happen before the card has ever been active. Activation must
    // not put template defaults back over any of them.
    card->SetMain();
    card->SetPosition(0.0f, -200.0f);
    card->HideWindow(0.0f);
    menu->SetActive(true);
    Frames(2);
    EXPECT_EQ(card->GetComponent<RectTransform>()->AnchoredPosition, glm::vec2(0.0f, -200.0f));
    EXPECT_TRUE(card->Hidden());
    EXPECT_FLOAT_EQ(card->GetComponent<CanvasGroup>()->Alpha, 0.0f);
    EXPECT_EQ(card->Level->GetText(), "DAY 1");
    EXPECT_EQ(card->Button->GetComponent<Image>()->Color, card->ColorBlue);
    // A duration of zero takes effect at once, so the alpha is read without stepping a frame.
    card->ShowWindow(0.0f);
    EXPECT_FLOAT_EQ(card->GetComponent<CanvasGroup>()->Alpha, 1.0f);
}

TEST_F(MissionCard, MainPanelOfAnEndingMissionEndsTheLevelASecondAfterTheGoalIsMet) {
    GameOptions::SetMission(0);
    UIMission* card = Card("Prefab/UI/MissionBar");
    card->SetMain();
    // A second and a half covers at least one check of the unmet goal, which must leave the card
    // open.
    Frames(90);
    EXPECT_FALSE(card->Done());
    GameMissions::SetValue("fish", 10);
    // Checked once a second: the goal is seen within a second of being met.
    const int seen = FramesUntilDone(*card);
    ASSERT_GT(seen, 0);
    // One second is 60 frames; two more are allowed for rounding.
    EXPECT_LE(seen, 62);
    EXPECT_TRUE(Shown(card->Check));
    EXPECT_EQ(EndLevelCalls(Journal), 0);
    // 57 frames stop just short of the one-second delay and 4 more carry past it, which pins the
    // call between 58 and 61 frames after the goal was seen.
    Frames(57);
    EXPECT_EQ(EndLevelCalls(Journal), 0);
    Frames(4);
    EXPECT_EQ(EndLevelCalls(Journal), 1);
    // Never judged again.
    Frames(200);
    // More than three further checks would fit into these 200 frames, yet the goal is still met
    // and the count stays at one.
    EXPECT_EQ(EndLevelCalls(Journal), 1);
    EXPECT_FALSE(Shown(card->Finish));
}

TEST_F(MissionCard, AGoalMetJustBeforeAPromptPausesTheGameStillEndsTheLevel) {
    GameOptions::SetMission(0);
    UIMission* card = Card("Prefab/UI/MissionBar");
    card->SetMain();
    GameMissions::SetValue("fish", 10);
    ASSERT_GT(FramesUntilDone(*card), 0);
    // The pause begins after the goal was seen but before the level was ended, so the waiting call
    // has to run on while the game is paused.
    GameBase::Pause = true;  // the mid-level prompt or the health offer
    Frames(62);
    EXPECT_EQ(EndLevelCalls(Journal), 1);
}

TEST_F(MissionCard, MainPanelOfAMissionThatGoesOnShowsTheFinishButton) {
    GameOptions::SetMission(1);
    UIMission* card = Card("Prefab/UI/MissionBar");
    card->SetMain();
    GameMissions::SetValue("gold", 4);
    ASSERT_GT(FramesUntilDone(*card), 0);
    // This is past the second after which a mission that ends by itself would have ended the
    // level.
    Frames(70);
    EXPECT_EQ(EndLevelCalls(Journal), 0);
    EXPECT_TRUE(Shown(card->Finish));
    EXPECT_TRUE(Shown(card->Short));
    EXPECT_FALSE(Shown(card->Descr));
    EXPECT_TRUE(Shown(card->Check));
    EXPECT_EQ(card->Button->GetComponent<Image>()->Color, card->ColorYellow);

    // The player ends the level with it, through a tap.
    Tap(card->Finish->GetGameObject());
    EXPECT_EQ(EndLevelCalls(Journal), 1);

    // Once the level is over the button goes and the full title comes back.
    GameBase::DoEndGame();
    // The main panel outlives the level end, whereas a bonus card is destroyed by it.
    EXPECT_TRUE(card->IsAlive());
    EXPECT_FALSE(Shown(card->Finish));
    EXPECT_FALSE(Shown(card->Short));
    EXPECT_TRUE(Shown(card->Descr));
}

TEST_F(MissionCard, WhatIsLeftToGoAndWhetherItCountsFish) {
    // What is left is the goal minus the count and never drops below zero: 300 - 120 = 180, but
    // 400 of 300 gives 0. The flag is true only for rows that count fish; sharks still give a
    // number, and a mission without a progress variable gives 0.
    const struct {
        int Mission;
        int Fish, Sharks;
        int Left;
        bool Counted;
    } cases[] = {
        {4, 120, 0, 180, true}, {4, 400, 0, 0, true}, {0, 3, 0, 7, true},
        {3, 0, 1, 1, false},    {2, 50, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mission);
        GameOptions::SetMission(c.Mission);
        GameMissions::SetValue("fish", c.Fish);
        GameOptions::LevelSharks = c.Sharks;
        UIMission* card = Card("Prefab/UI/MissionBar");
        card->SetMain();
        EXPECT_EQ(card->LeftToGo(), c.Left);
        EXPECT_EQ(card->IsLeftToGo(), c.Counted);
        Object::Destroy(&card->GetGameObject());
    }
}

TEST_F(MissionCard, BonusTypesGrowWithTheMissionIndexAndNeverRepeatThePreviousOne) {
    using List = std::vector<std::string>;
    const List base{"fish", "gold", "power", "puffer", "cresc", "distance"};
    // The extras are appended to a copy of the base list. Vectors compare element by element, so
    // the order of the types is checked along with their presence.
    const auto with = [&](List extra) {
        List all = base;
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    };
    // The rows sit on both sides of the steps: index 5 adds nothing and 6 adds the stingray, 15
    // lacks the turtle and 16 has it. A previous type is taken out of the list, so gold at 16
    // leaves eight of nine; atlantis is not in the list, so nothing is removed.
    const struct {
        int Mission;
        const char* Previous;
        List Expected;
    } cases[] = {
        {0, "", base},
        {5, "", base},
        {6, "", with({"stingray"})},
        {15, "", with({"stingray", "shark"})},
        {16, "", with({"stingray", "shark", "turtle"})},
        {16, "gold", {"fish", "power", "puffer", "cresc", "distance", "stingray", "shark", "turtle"}},
        {16, "turtle", with({"stingray", "shark"})},
        {26,
         "fish",
         {"gold", "power", "puffer", "cresc", "distance", "stingray", "shark", "turtle", "manta"}},
        {46, "atlantis", with({"stingray", "shark", "turtle", "manta", "orca", "whale"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Mission) + " after " + c.Previous);
        EXPECT_EQ(UIMission::BonusTypes(c.Mission, c.Previous), c.Expected);
    }
}

TEST_F(MissionCard, EachBonusTypeBuildsItsGoalFromTheLevelSoFar) {
    Distance.Metres = 3700.0f;  // 3 km
    GameOptions::LevelSharks = 2;
    GameOptions::LevelFishes = 40;
    // These become the start values, so a gold goal starts at 5. Fish is set to 12 while
    // LevelFishes is 40, which shows which of the two a fish goal starts from.
    const std::pair<const char*, int> counters[] = {
        {"puffer", 7}, {"eel", 1},      {"cresc", 2}, {"flounder", 3}, {"gold", 5},  {"power", 6},
        {"fish", 12},  {"stingray", 1}, {"whale", 2}, {"orca", 3},     {"manta", 4}, {"turtle", 0}};
    for (const auto& [key, value] : counters) GameMissions::SetValue(key, value);

    // Amounts holds each distance from start to end that a draw may give. Gold starts at 5 and
    // adds 3 or 6, so its goal is gold >= 8 or gold >= 11. An unknown or empty type gets the fish
    // goal but keeps its own name as MissionType.
    const struct {
        const char* Type;
        int Mission;
        const char* Icon;
        const char* Title;  // '#' stands for the amount
        const char* Variable;
        int Start;
        std::set<int> Amounts;
        int Reward;
    } cases[] = {
        {"distance", 5, "distance", "Travel #km", "distance", 3, {200, 300, 400}, 150},
        {"distance", 12, "distance", "Travel #km", "distance", 3, {400, 600, 800}, 150},
        {"distance", 30, "distance", "Travel #km", "distance", 3, {600, 900, 1200}, 150},
        {"shark", 20, "shark", "Hunt # Sharks", "sharks", 2, {1, 2}, 400},
        {"puffer", 20, "puffer", "Catch # Pufferfish", "puffer", 7, {5, 10, 15}, 200},
        {"eel", 20, "eel", "Catch # Eel fish", "eel", 1, {10, 15}, 150},
        {"cresc", 20, "cresc", "Catch # Crescent fish", "cresc", 2, {10, 15}, 150},
        {"flounder", 20, "flounder", "Catch # Flounder fish", "flounder", 3, {10, 15}, 150},
        {"gold", 20, "gold", "Catch # Goldfish", "gold", 5, {3, 6}, 100},
        {"power", 20, "blue", "Catch # Energy Fish", "power", 6, {8}, 100},
        {"stingray", 20, "stingray", "Find the Giant Manta ray", "stingray", 1, {1}, 300},
        {"turtle", 20, "turtle", "Find the Sea Turtle", "turtle", 0, {1}, 400},
        {"whale", 20, "whale", "Find the Whale", "whale", 2, {1}, 500},
        {"orca", 20, "orca", "Find the Orca", "orca", 3, {1}, 500},
        {"manta", 20, "manta", "Find the Mobula rays", "manta", 4, {1}, 500},
        {"atlantis", 20, "distance", "The Ancient Lost City of Atlantis Found", "distance", 3, {5}, 0},
        {"bermuda", 20, "distance", "The Bermuda Triangle Found", "distance", 3, {5}, 0},
        // The fish goal counts every kind of fish of the level, not only the plain ones.
        {"fish", 20, "fish", "Catch # fish", "fish", 40, {300, 400}, 100},
        {"kraken", 20, "fish", "Catch # fish", "fish", 40, {300, 400}, 100},
        {"", 20, "fish", "Catch # fish", "fish", 40, {300, 400}, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Type) + " at " + std::to_string(c.Mission));
        GameOptions::SetMission(c.Mission);
        // Each case needs a fresh card, because a landmark goal leaves the reward as it was: on a
        // new card that is the 0 the table expects, after a gold goal it would be 100.
        UIMission* card = Card("Prefab/UI/Mission");
        std::set<int> amounts;
        // The amount is random, so the setup is repeated until every allowed value has very
        // probably come up; the set is compared after the loop.
        for (int draw = 0; draw < 40; ++draw) {
            card->SetMission(c.Type);
            const int amount = card->EndValue() - card->StartValue();
            amounts.insert(amount);
            std::string title = c.Title;
            // Titles without the mark, such as those that ask to find one animal, are compared
            // unchanged.
            if (const auto at = title.find('#'); at != std::string::npos)
                title.replace(at, 1, std::to_string(amount));
            // Assertions stop at the first bad draw instead of repeating the same failure up to
            // forty times.
            ASSERT_EQ(card->Mission().title, title);
            ASSERT_EQ(card->Mission().icon, c.Icon);
            ASSERT_EQ(card->ProgressName(), c.Variable);
            ASSERT_EQ(card->StartValue(), c.Start);
            ASSERT_EQ(card->Mission().expr,
                      std::string(c.Variable) + " >= " + std::to_string(c.Start + amount));
            ASSERT_EQ(card->RewardCoins(), c.Reward);
            ASSERT_EQ(card->MissionType(), c.Type);
            // The previous type is shared by all cards, and setting a type by hand updates it just
            // as a random pick must.
            ASSERT_EQ(UIMission::PrevMission(), c.Type);
            ASSERT_FALSE(card->IsMain());
        }
        EXPECT_EQ(amounts, c.Amounts);
        Frames(1);
        EXPECT_EQ(card->Level->GetText(), "BONUS");
        EXPECT_EQ(card->Short->GetText(), card->Mission().title);
        EXPECT_EQ(card->Icon->Sprite, c.Icon);
        // A reward of zero hides the coin, although the reward text is still written and reads 0.
        EXPECT_EQ(Shown(card->Coin), c.Reward > 0);
        EXPECT_EQ(card->Reward->GetText(), std::to_string(c.Reward));
        EXPECT_EQ(card->Button->GetComponent<Image>()->Color, card->ColorYellow);
        EXPECT_TRUE(Shown(card->Line));
        Object::Destroy(&card->GetGameObject());
    }
}

TEST_F(MissionCard, ALandmarkGoalKeepsTheRewardTheCardHadBefore) {
    UIMission* card = Card("Prefab/UI/Mission");
    card->SetMission("gold");
    ASSERT_EQ(card->RewardCoins(), 100);
    // Atlantis sets no reward of its own, so the 100 from the gold goal remains.
    card->SetMission("atlantis");
    EXPECT_EQ(card->RewardCoins(), 100);
}

TEST_F(MissionCard, TurtleBonusAsksForOneMoreThanTheVariableCarriedOverFromEarlierLevels) {
    // Two turtles met in an earlier level: the counter table forgets them at the next level start, the
    // mission variable does not.
    GameMissions::SetValue("turtle", 2);
    // UpdateValues carries the count of 2 into the mission variable. It has to run before
    // StartLevel, which sets the counter back to 0.
    GameMissions::UpdateValues();
    GameMissions::StartLevel();
    // With the counter at 0, a start value of 2 can only come from the variable.
    ASSERT_EQ(GameMissions::GetValue("turtle"), 0);
    UIMission* card = Card("Prefab/UI/Mission");
    card->SetMission("turtle");
    EXPECT_EQ(card->StartValue(), 2);
    EXPECT_EQ(card->Mission().expr, "turtle >= 3");
    // 130 frames are long enough for two of the once-a-second checks.
    Frames(130);
    EXPECT_FALSE(card->Done());
    // The counter now reads 1, short of the 3 the goal asks for, so the next two checks leave the
    // card open.
    GameMissions::SetValue("turtle", 1);  // this level's first turtle
    Frames(130);
    EXPECT_FALSE(card->Done());
}

TEST_F(MissionCard, RandomBonusReportsItsStartAndNeverPicksTheSameTypeTwiceInARow) {
    // At index 16 there are nine types to pick from: the six base ones plus stingray, shark and
    // turtle.
    GameOptions::SetMission(16);
    UIMission* card = Card("Prefab/UI/Mission");
    std::string previous;
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        card->SetRandom();
        const std::string type = card->MissionType();
        // The previous type starts out empty, so the first pick cannot clash with it.
        ASSERT_NE(type, previous);
        seen.insert(type);
        // The start report must be the newest event, so it is read right after the pick.
        const AnalyticsEvent* e = Analytics::Last();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Name, "bonusGoalStarted");
        // Analytics counts missions from one, so index 16 is reported as 17.
        EXPECT_EQ(e->Params, (AnalyticsParams{{"missionID", 17}, {"type", type}}));
        previous = type;
    }
    // Comparing whole sets proves both that each of the nine types came up and that no other did.
    EXPECT_EQ(seen, (std::set<std::string>{"fish", "gold", "power", "puffer", "cresc", "distance", "stingray",
                                           "shark", "turtle"}));
}

TEST_F(MissionCard, AMetBonusGoalPaysItsRewardIntoTheLevelCoinsAndTheCardGoes) {
    GameObject* counter = MakeInactive("GameCoins", {-250.0f, 560.0f});
    counter->AddComponent<Text>();
    auto* coins = counter->AddComponent<Coins>();
    // The type is set while the counter is still off, so it is activated already showing level
    // coins.
    coins->Type = CoinType::LevelCoins;
    counter->SetActive(true);

    GameOptions::SetMission(20);
    // A starting amount other than zero shows that the reward is added and not assigned: 12.5 +
    // 100 = 112.5.
    GameOptions::LevelCoins = 12.5f;
    UIMission* card = Card("Prefab/UI/Mission");
    card->SetMission("gold");
    card->SetMissionTarget(counter, coins);
    EXPECT_EQ(card->CoinCollection->Target.Get(), counter);
    EXPECT_EQ(card->CoinCollection->Coins.Get(), coins);
    // The card destroys itself later in the test, so its object is watched through a Ref and the
    // raw card pointer is not used after that.
    const Ref<GameObject> cardObject(&card->GetGameObject());
    // The counter lands exactly on the end value, the smallest count that meets the goal.
    GameMissions::SetValue("gold", card->EndValue());
    ASSERT_GT(FramesUntilDone(*card), 0);
    const AnalyticsEvent* done = LastCustom("bonusGoalCompleted");
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->Params, (AnalyticsParams{{"missionID", 21}, {"type", std::string("gold")}}));
    EXPECT_TRUE(Shown(card->Check));
    // Seeing the goal met pays nothing yet; the coins come only with the shower.
    EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 12.5f);

    // A second until the shower starts, and the shower's own flight until the coins arrive.
    Frames(FramesFor(UIMission::RewardDelay + UICoinCollection::PopSeconds + UICoinCollection::FlySeconds) +
           3);
    EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 112.5f);
    // The card must still exist when the coins arrive, since it goes only after its own hide delay
    // and fade.
    ASSERT_TRUE(cardObject.Get());
    Frames(FramesFor(UIMission::HideDelay + UIMission::FadeOutSeconds));
    EXPECT_FALSE(cardObject.Get());
    // The amount is unchanged after the card has gone, so the reward was paid once.
    EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 112.5f);
}

TEST_F(MissionCard, ABonusCardWithoutACoinTargetPaysNothing) {
    UIMission* card = Card("Prefab/UI/Mission");
    card->SetMission("gold");
    GameMissions::SetValue("gold", card->EndValue());
    ASSERT_GT(FramesUntilDone(*card), 0);
    // Five seconds are well past the moment a card with a target would have paid.
    Frames(300);
    EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 0.0f);
}

TEST_F(MissionCard, ABonusCardAliveWhenTheLevelEndsIsDestroyedUnpaid) {
    // The level ends before the goal was checked, and after it was seen but before the reward came.
    for (const int framesBeforeEnd : {30, 62 + 30}) {
        SCOPED_TRACE(framesBeforeEnd);
        // Pause and the level coins are global, so both are put back for the second round to start
        // like the first.
        GameBase::Pause = false;
        GameOptions::LevelCoins = 0.0f;
        GameObject* counter = MakeInactive("GameCoins");
        auto* coins = counter->AddComponent<Coins>();
        counter->SetActive(true);
        UIMission* card = Card("Prefab/UI/Mission");
        card->SetMission("gold");
        card->SetMissionTarget(counter, coins);
        GameMissions::SetValue("gold", card->EndValue());
        const Ref<GameObject> cardObject(&card->GetGameObject());
        // After 30 frames the first check has not run yet. After 92 the goal has been seen, at
        // frame 62 at the latest, but the one-second reward delay is still running.
        Frames(framesBeforeEnd);
        GameBase::DoEndGame();
        // The card is gone as soon as the level end returns, with no frame in between.
        EXPECT_FALSE(cardObject.Get());
        // Running on for five seconds would expose a payment that was already scheduled when the
        // card went.
        Frames(300);
        EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 0.0f);
        Object::Destroy(counter);
    }
}

TEST_F(MissionCard, ADestroyedCardNoLongerHearsTheLevelEnd) {
    // Other listeners may already be registered, so the test compares against this count and not
    // against zero.
    const std::size_t before = GameBase::OnLevelEnd().Count();
    UIMission* main = Card("Prefab/UI/MissionBar");
    UIMission* bonus = Card("Prefab/UI/Mission");
    EXPECT_EQ(GameBase::OnLevelEnd().Count(), before + 2);
    Object::Destroy(&main->GetGameObject());
    Object::Destroy(&bonus->GetGameObject());
    // The count is read only after a frame, so that the destruction has been carried through.
    Frames(1);
    EXPECT_EQ(GameBase::OnLevelEnd().Count(), before);
    // Raising the event once more checks that nothing still calls into the destroyed cards.
    GameBase::DoEndGame();
}

TEST_F(MissionCard, ABonusCardFoldsIntoTheCornerOnItsOwnAndATapOpensItAgain) {
    GameOptions::SetMission(20);
    UIMission* card = Card("Prefab/UI/Mission");
    card->AutoMinimize(3.0f);
    card->SetMission("eel");
    card->SetPosition(0.0f, -400.0f);
    auto* rect = card->GetComponent<RectTransform>();
    // The test stops five frames short of three seconds and then steps ten, so the fold is caught
    // within that window.
    Frames(FramesFor(3.0f) - 5);
    EXPECT_FALSE(card->Minimized());
    Frames(10);
    // The flag turns true when folding begins, before the card has moved.
    EXPECT_TRUE(card->Minimized());
    // It waits a second, slides to the top-right corner, and then shrinks.
    Frames(FramesFor(1.0f + 0.8f) + 2);
    // The anchors move to the right edge, so x is now measured from there. The height of -400 set
    // earlier is kept.
    EXPECT_EQ(rect->AnchorMin, glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(rect->AnchorMax, glm::vec2(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(rect->AnchoredPosition.x, UIMission::MinimizedX);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition.y, -400.0f);
    // The background, texts and line are hidden and only the button remains, which serves as the
    // badge.
    EXPECT_FALSE(Shown(card->Bg));
    EXPECT_FALSE(Shown(card->Level));
    EXPECT_FALSE(Shown(card->Short));
    EXPECT_FALSE(Shown(card->Line));
    EXPECT_TRUE(Shown(card->Button));
    Frames(FramesFor(1.0f) + 2);
    EXPECT_NEAR(card->GetTransform().LocalScale().x, UIMission::MinimizedScale, 1e-5f);

    // The badge is still on screen and takes the tap.
    Tap(card->Button->GetGameObject());
    // The flag and the hidden parts switch back at once on the tap, while the slide takes the next
    // 0.8 seconds.
    EXPECT_FALSE(card->Minimized());
    EXPECT_TRUE(Shown(card->Bg));
    EXPECT_TRUE(Shown(card->Short));
    Frames(FramesFor(0.8f) + 2);
    EXPECT_EQ(rect->AnchorMin, glm::vec2(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(rect->AnchoredPosition.x, 0.0f);
    // The scale is restored within the slide itself, unlike the fold, where shrinking follows the
    // slide.
    EXPECT_NEAR(card->GetTransform().LocalScale().x, 1.0f, 1e-5f);
    // The auto-minimise starts over.
    Frames(FramesFor(3.0f - 0.8f) + 2);
    // The three seconds count from the tap, and 0.8 of them were spent on the slide, so 2.2 more
    // are enough.
    EXPECT_TRUE(card->Minimized());
}

TEST_F(MissionCard, HiddenCardsAreTransparentToTouchesAndFadeBackIn) {
    GameOptions::SetMission(5);
    UIMission* card = Card("Prefab/UI/MissionBar");
    card->SetMain();
    auto* group = card->GetComponent<CanvasGroup>();
    card->HideWindow(0.0f);
    EXPECT_TRUE(card->Hidden());
    EXPECT_FLOAT_EQ(group->Alpha, 0.0f);
    // Alpha alone would leave an invisible card catching taps, so hiding also has to stop it from
    // blocking touches.
    EXPECT_FALSE(group->BlocksTouches);
    card->ShowWindow(1.0f);
    EXPECT_FALSE(card->Hidden());
    // Touches are taken again from the start of the fade, not from its end.
    EXPECT_TRUE(group->BlocksTouches);
    Frames(FramesFor(0.5f));
    // Halfway through, only a value strictly between the ends is required, so the test does not
    // depend on the shape of the fade.
    EXPECT_GT(group->Alpha, 0.0f);
    EXPECT_LT(group->Alpha, 1.0f);
    Frames(FramesFor(0.5f) + 1);
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f);

    // A bonus card made transparent and shown, as the HUD does.
    UIMission* bonus = Card("Prefab/UI/Mission");
    bonus->SetMission("fish");
    // Setting the fade to zero directly counts as hidden too, and ShowWindow has to work from that
    // state.
    bonus->SetFade(0.0f);
    EXPECT_TRUE(bonus->Hidden());
    bonus->ShowWindow(1.0f);
    Frames(FramesFor(1.0f) + 1);
    EXPECT_FLOAT_EQ(bonus->GetComponent<CanvasGroup>()->Alpha, 1.0f);
}

TEST_F(MissionCard, AProgressVariableBelowItsStartShowsANegativeCountAndAnEmptyBar) {
    GameOptions::SetMission(20);
    // The goal starts from all 50 fish of the level, but progress is read from the plain fish
    // counter at 20, and 20 - 50 gives -30.
    GameOptions::LevelFishes = 50;       // every kind of fish
    GameMissions::SetValue("fish", 20);  // the plain ones only
    UIMission* card = Card("Prefab/UI/Mission");
    card->SetMission("fish");
    Frames(1);
    // The amount is drawn at random, 300 or 400 at this index, so the expected text is built from
    // the card's own values, for instance -30/300.
    const int range = card->EndValue() - card->StartValue();
    EXPECT_EQ(card->TextFill->GetText(), "-30/" + std::to_string(range));
    // The text keeps the negative number, but the bar's fill stops at zero.
    EXPECT_FLOAT_EQ(card->BgFill->FillAmount, 0.0f);
}

}  // namespace
