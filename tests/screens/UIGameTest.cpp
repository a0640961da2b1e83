// The level HUD: combos, bonus missions, the adventure box's swim time, the score line, the one-time
// health refill by video and the greeting of a sea area. A small HUD built in code; bonus cards come
// from fixtures/Prefab/UI/Mission.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "core/GameBase.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "core/MissionCard.h"
#include "core/PlayerSharkLink.h"
#include "core/SeaAreasLink.h"
#include "platform/Ads.h"
#include "platform/RemoteSwitches.h"
#include "platform/Resources.h"
#include "platform/Statics.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "screens/UIGame.h"

namespace shark::screenstest {
namespace {

// The bonus card of the fixture template: records what the HUD asked of it.
struct TestBonusCard final : Component, IMissionCard {
    // Empty, so the component declares no fields and a card made from the template starts with an
    // empty call list.
    static void Describe(ComponentFields<TestBonusCard>&) {}
    void SetMain() override { Calls.push_back("main"); }
    void SetMission(const std::string& type) override { Calls.push_back("bonus " + type); }
    void SetRandom() override { Calls.push_back("random"); }
    void SetPosition(float x, float y) override {
        // The coordinates are cut to whole numbers, so a position of (0, -400) is logged as "at
        // 0,-400" and can be compared as plain text.
        Calls.push_back("at " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
    // This call, AutoMinimize and HideWindow leave no record, so a test that compares the whole
    // call list is not affected by them.
    void SetFade(float) override {}
    void AutoMinimize(float) override {}
    void ShowWindow(float) override { Calls.push_back("show"); }
    void HideWindow(float) override {}
    std::vector<std::string> Calls;
};

struct TestShark final : IPlayerShark {
    void SetControllerEnabled(bool) override {}
    void SetBridgeEnabled(bool) override {}
    void ResetShark() override {}
    void ResetPosition() override {}
    void FlashColor(const glm::vec4&, float) override {}
    void TweenMaskColor(const glm::vec4&, float) override {}
    void SetMaskColor(const glm::vec4&) override {}
    void SetModelVisible(bool) override {}
    void UpdateFishSkin() override {}
    void Revive() override {}
    void SetReviveSafeTime(float) override {}
    void SetEndGameCallback(std::function<void()>) override {}
    void EndLevel() override {}
    // Tests write HealthNow directly. With the maximum fixed at 100 it reads as a percentage, so
    // the three-tenths limit of the refill offer lies at 30.
    float Health() const override { return HealthNow; }
    float HealthMax() const override { return 100.0f; }
    // Keeps just the latest power. It starts at 1, the value the combo test takes to mean no
    // boost.
    void SetBoostPower(float power) override { Boost = power; }
    void RestoreFullHealth() override { HealthNow = 100.0f; }
    float HealthNow = 100.0f;
    float Boost = 1.0f;
};

class UIGameTest : public ScreenFixture {
protected:
    // The HUD object stays inactive until its references are filled in and the shark is linked, so
    // its first enable already finds them. The combo group is left inactive, while score and offer
    // are switched on. One test calls this again after a full reset, so everything it needs has to
    // be built here.
    void SetUp() override {
        ScreenFixture::SetUp();
        ComponentRegistry::Register<TestBonusCard>("TestBonusCard");
        Resources::SetRoot(SHARK_SCREENS_FIXTURES);
        Scripted = &Ads::UseScripted();
        GameConfig::InitDefaults();
        PlayerSharkLink::Use(&Shark);

        GameObject* hud = MakeInactive("InGame");
        auto child = [&](const char* name) { return MakeInactive(name, {0.0f, 0.0f}, hud); };
        GameObject* score = child("Score");
        GameObject* offer = child("AdsForLife");
        GameObject* combo = child("Combo");
        Hud = hud->AddComponent<UIGame>();
        Hud->Score = Ref<Text>(score->AddComponent<Text>());
        Hud->AdsForLife = Ref<Button>(offer->AddComponent<Button>());
        Hud->Combo = Ref<CanvasGroup>(combo->AddComponent<CanvasGroup>());
        score->SetActive(true);
        offer->SetActive(true);
        hud->SetActive(true);
    }

    // A level starts: the mission index, then the HUD's Show, then play.
    void StartLevel(int mission) {
        // The mission index is set before Show because the HUD's choices for the level depend on
        // it. The score and combo record are zeroed here, so a test that wants other starting
        // values must write them after this call. Shark health is left alone and carries over from
        // the level before.
        GameOptions::SetMission(mission);
        GameOptions::LevelScore = 0;
        GameOptions::LevelComboFishes = 0;
        Hud->Show();
        GameBase::Pause = false;
    }

    // Null while no card exists, which is how the tests tell that none has been spawned.
    GameObject* BonusCard() const { return Hud->BonusMission(); }
    bool OfferShown() const { return Hud->AdsForLife.Get()->GetGameObject().ActiveSelf(); }

    ScriptedAds* Scripted = nullptr;
    TestShark Shark;
    UIGame* Hud = nullptr;
};

// Real-time readings of fish eaten one after another: the first at 10 s, then each gap. A gap of
// exactly the combo gap is the first clock reading that is not less than it.
std::vector<double> Times(const std::vector<double>& gaps) {
    // The result has one reading more than there are gaps: 20 gaps give 21 fish.
    std::vector<double> t{10.0};
    for (double gap : gaps) {
        // The sum is rounded, so the difference of two readings can come out a hair below the gap.
        // The loop steps to the next larger double until it does not. Without it the case of
        // exactly 0.3 s could land on the wrong side of the limit.
        double next = t.back() + gap;
        while (next - t.back() < gap) next = std::nextafter(next, std::numeric_limits<double>::infinity());
        t.push_back(next);
    }
    return t;
}

std::vector<double> Repeat(int n, double gap) {
    // Round brackets pick the constructor that takes a count and a value; braces would ask for a
    // list of two elements. The count must not be negative, since the cast would turn it into a
    // huge size.
    return std::vector<double>(static_cast<std::size_t>(n), gap);
}

// The first list is taken by value, so it can be extended and returned while the caller's own
// stays unchanged.
std::vector<double> Join(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The gaps are seconds between neighbouring fish. fishInRun is the length of the run still open at
// the end, not the number of fish eaten in the whole case.
struct ComboCase {
    const char* name;
    std::vector<double> gaps;
    int recordBefore;
    int fishInRun;
    bool combo;
    int recordAfter;
};

// In the third case nine short gaps make a run of 10 fish. The 0.3 s gap then makes the next fish
// number one of a new run, and ten more bring it to 11. That is 21 fish in total, yet no combo.
// The second case shows that a run of 20 leaves the record at 0.
TEST_F(UIGameTest, CombosCountFishLessThanThreeTenthsOfASecondApart) {
    const ComboCase cases[] = {
        {"21 fish 0.25 s apart start a combo", Repeat(20, 0.25), 0, 21, true, 21},
        {"20 fish are not yet a combo", Repeat(19, 0.25), 0, 20, false, 0},
        {"a gap of exactly 0.3 s starts a new run", Join(Repeat(9, 0.25), Join({0.3}, Repeat(10, 0.25))), 0,
         11, false, 0},
        {"a gap just under 0.3 s keeps the run", Repeat(20, 0.299), 0, 21, true, 21},
        {"a longer run raises the record to its length", Repeat(24, 0.25), 22, 25, true, 25},
        {"the record is only ever raised", Repeat(24, 0.25), 30, 25, true, 30},
    };
    for (const ComboCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One HUD serves all the cases, so it is hidden and the recorded boost put back to 1
        // before the next level starts.
        Hud->OnCompleteHide();
        Shark.Boost = 1.0f;
        StartLevel(12);
        // Written after StartLevel, which has just zeroed it.
        GameOptions::LevelComboFishes = c.recordBefore;
        for (double t : Times(c.gaps)) Hud->FishEatedAt(t);
        EXPECT_EQ(Hud->ComboFishesNow(), c.fishInRun);
        EXPECT_EQ(Hud->ComboStarted(), c.combo);
        EXPECT_EQ(GameOptions::LevelComboFishes, c.recordAfter);
        EXPECT_FLOAT_EQ(Shark.Boost, c.combo ? UIGame::ComboBoostPower : 1.0f);
    }
}

TEST_F(UIGameTest, AComboEndsTwoSecondsAfterItsLastFish) {
    StartLevel(12);
    // No frame runs between the fish, so the frames that follow measure the time since the last
    // one. The checks at 1.9 s and 2.1 s lie on either side of the two-second limit.
    for (double t : Times(Repeat(20, 0.25))) Hud->FishEatedAt(t);
    ASSERT_TRUE(Hud->ComboStarted());
    Frames(FramesFor(1.9f));
    EXPECT_TRUE(Hud->ComboStarted());
    Frames(FramesFor(0.2f));
    EXPECT_FALSE(Hud->ComboStarted());
    EXPECT_EQ(Hud->ComboFishesNow(), 0);
    EXPECT_EQ(GameOptions::LevelComboFishes, 21) << "the level keeps its record";
}

TEST_F(UIGameTest, AdventureRunsCountNoCombos) {
    StartLevel(12);
    // Set after the level has started, so this covers the check made as fish are eaten, not the
    // layout chosen by Show. Thirty-one fish 0.1 s apart would otherwise be well past the 21 a
    // combo needs.
    GameOptions::Adventure = true;
    for (double t : Times(Repeat(30, 0.1))) Hud->FishEatedAt(t);
    EXPECT_FALSE(Hud->ComboStarted());
    EXPECT_EQ(GameOptions::LevelComboFishes, 0);
}

// The two layouts: an adventure run shows only the pause and info buttons and fades its title in; the
// next normal level brings the coins and the score back and puts the adventure ones away.
TEST_F(UIGameTest, AdventureRunsShowTheReducedLayoutAndTheNextLevelTheFullOne) {
    // The parts start out in the state opposite to the one expected: pause, info and title are
    // off, fish and coins are on. Each check therefore needs a real change by the HUD.
    GameObject* hud = &Hud->GetGameObject();
    const auto part = [&](const char* name) { return MakeInactive(name, {0.0f, 0.0f}, hud); };
    GameObject* pause = part("Pause");
    GameObject* info = part("Info");
    GameObject* fishes = part("Fish");
    GameObject* coins = part("LevelCoins");
    GameObject* title = part("Adventure");
    Hud->Pause = Ref<Button>(pause->AddComponent<Button>());
    Hud->Info = Ref<Button>(info->AddComponent<Button>());
    Hud->Fishes = Ref<GameObject>(fishes);
    Hud->Coins = Ref<GameObject>(coins);
    CanvasGroup* group = title->AddComponent<CanvasGroup>();
    Hud->Adventure = Ref<CanvasGroup>(group);
    fishes->SetActive(true);
    coins->SetActive(true);

    // Has to come before StartLevel, because Show picks the layout from it.
    GameOptions::Adventure = true;
    StartLevel(12);
    EXPECT_TRUE(pause->ActiveSelf());
    EXPECT_TRUE(info->ActiveSelf());
    EXPECT_TRUE(title->ActiveSelf());
    for (GameObject* hidden :
         {fishes, coins, &Hud->Score.Get()->GetGameObject(), &Hud->AdsForLife.Get()->GetGameObject()})
        EXPECT_FALSE(hidden->ActiveSelf()) << hidden->Name();
    EXPECT_FLOAT_EQ(group->Alpha, 0.0f);
    Frames(FramesFor(0.9f));
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f) << "faded in over 0.8 s";

    GameOptions::Adventure = false;
    StartLevel(13);
    EXPECT_FALSE(pause->ActiveSelf());
    EXPECT_FALSE(info->ActiveSelf());
    EXPECT_FALSE(title->ActiveSelf());
    EXPECT_TRUE(coins->ActiveSelf());
    EXPECT_TRUE(Hud->Score.Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(fishes->ActiveSelf()) << "the fish count is the mission panel's in the main game";
}

struct BonusCase {
    int mission;
    const char* bonusAfter;  // remote value, nullptr for the default of 12
    bool spawned;
};

// Missions 19 and 29 lie above the default threshold of 12 and mission 9 above the delivered 3,
// yet none gets a card: the boss rule outranks the threshold. Missions 12 and 5 show the cards
// coming at or above it, 11 and 2 show none below it.
TEST_F(UIGameTest, BonusMissionsComeAfterBonusAfterLevelsAndNeverOnBossLevels) {
    const BonusCase cases[] = {
        {12, nullptr, true},  {11, nullptr, false}, {13, nullptr, true}, {19, nullptr, false},
        {29, nullptr, false}, {5, "3", true},       {2, "3", false},     {9, "3", false},
    };
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mission " << c.mission << " bonus_after "
                                        << (c.bonusAfter ? c.bonusAfter : "default"));
        // A full reset and rebuild keeps a delivered threshold or a spawned card from leaking into
        // the next case. SetUp also replaces the Hud pointer, so nothing may hold on to the old
        // one.
        Statics::ResetAll();
        SetUp();
        if (c.bonusAfter) RemoteSwitches::Deliver({{"bonus_after", c.bonusAfter}});
        StartLevel(c.mission);
        // The two stretches end at 9.5 s and 10.5 s, on either side of the first card's time.
        Frames(FramesFor(UIGame::FirstBonusMission - 0.5f));
        EXPECT_EQ(BonusCard(), nullptr) << "the first card waits 10 s";
        Frames(FramesFor(1.0f));
        ASSERT_EQ(BonusCard() != nullptr, c.spawned);
        if (!c.spawned) continue;
        auto* card = BonusCard()->GetComponent<TestBonusCard>();
        ASSERT_NE(card, nullptr);
        // The whole list is compared, so order counts: the mission is chosen and the card placed
        // before it is shown, and no other recorded call is made.
        EXPECT_EQ(card->Calls, (std::vector<std::string>{"random", "at 0,-400", "show"}));
        EXPECT_EQ(&BonusCard()->GetTransform().Parent()->GetGameObject(), &Hud->GetGameObject());
    }
}

TEST_F(UIGameTest, AWaitingBonusCardIsNotJoinedByASecondAndPausedTimeDoesNotCount) {
    StartLevel(12);
    Frames(FramesFor(10.5f));
    GameObject* first = BonusCard();
    ASSERT_NE(first, nullptr);
    Frames(FramesFor(20.0f));
    EXPECT_EQ(BonusCard(), first);
    // With the first card gone, nothing but the pause can hold back a new one during the next 30
    // seconds. That is three times the wait, so paused time that counted would show up as a card.
    Object::Destroy(first);
    GameBase::Pause = true;
    Frames(FramesFor(30.0f));
    EXPECT_EQ(BonusCard(), nullptr) << "no card while the game is paused";
    GameBase::Pause = false;
    Frames(FramesFor(10.5f));
    EXPECT_NE(BonusCard(), nullptr);
}

// Zero parts are left out, even in the middle: 93,605 seconds is 1 day, 2 hours, 0 minutes and 5
// seconds, and the minutes vanish. Zero in total is the exception and still reads "0 seconds".
TEST(UIGameText, SwimTimeNamesEachNonZeroPartWithItsPlural) {
    const std::pair<int, const char*> cases[] = {
        {0, "0 seconds"},
        {1, "1 second"},
        {2, "2 seconds"},
        {60, "1 minute"},
        {61, "1 minute, 1 second"},
        {3600, "1 hour"},
        {7260, "2 hours, 1 minute"},
        {2 * 86400, "2 days"},
        {86400 + 2 * 3600 + 5, "1 day, 2 hours, 5 seconds"},
        {86400 + 3600 + 60 + 1, "1 day, 1 hour, 1 minute, 1 second"},
        {3 * 86400 + 4 * 3600 + 5 * 60 + 6, "3 days, 4 hours, 5 minutes, 6 seconds"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(UIGame::SwimTimeText(seconds), text) << seconds;
}

TEST(UIGameText, TheAdventureBoxSeparatesThousands) {
    EXPECT_EQ(UIGame::AdventureText(12345, 0), "12,345 fish caught\n0 seconds total swim time");
    // 90,061 is 86,400 + 3,600 + 60 + 1, one of each unit. 999 is the largest count without a
    // separator.
    EXPECT_EQ(UIGame::AdventureText(999, 90061),
              "999 fish caught\n1 day, 1 hour, 1 minute, 1 second total swim time");
    EXPECT_EQ(UIGame::AdventureText(1234567, 5), "1,234,567 fish caught\n5 seconds total swim time");
}

TEST(UIGameText, TheScoreLineShowsTheBestSmallAndTheScoreLarge) {
    // The best score comes first, then the current one, then the size of the current one's text.
    // Unlike the adventure box, this line puts no comma into 2450.
    EXPECT_EQ(UIGame::ScoreText(2450, 155, 40), "<size=25>Best: 2450</size>\n<size=40>155</size>");
    EXPECT_EQ(UIGame::ScoreText(0, 0, 40), "<size=25>Best: 0</size>\n<size=40>0</size>");
}

TEST_F(UIGameTest, TheScoreEasesTowardTheLevelScoreAndIsBlankOnDayOneAndBossLevels) {
    struct Case {
        int mission;
        const char* after10s;
    };
    // 100 × (1 - (59/60)^600) = 99.996…, shown rounded down.
    const Case cases[] = {{12, "<size=25>Best: 2450</size>\n<size=40>99</size>"}, {0, ""}, {19, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        GameOptions::SetHighFishScore(2450);
        StartLevel(c.mission);
        // Set after StartLevel, which zeroes the score. Each frame closes a sixtieth of the
        // remaining distance, so after 600 frames the display is still just short of 100 and reads
        // 99.
        GameOptions::LevelScore = 100;
        Frames(600);
        EXPECT_EQ(Hud->Score.Get()->GetText(), c.after10s);
    }
}

TEST_F(UIGameTest, TheHealthRefillIsOfferedOncePerLevelBelowThreeTenths) {
    StartLevel(12);
    // Must follow StartLevel: Show takes the permission from the tuning table, where it is off by
    // default.
    Hud->SetAdsForLifeCanUse(true);
    Shark.HealthNow = 31.0f;
    Frames(2);
    EXPECT_FALSE(OfferShown());
    Shark.HealthNow = 29.0f;
    Frames(2);
    EXPECT_TRUE(OfferShown());
    EXPECT_TRUE(Hud->AdsForLifeShown());
    // Six one-second pulses, then the offer is withdrawn.
    Frames(FramesFor(6.2f));
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(Hud->AdsForLifeCanUse());
    // Health goes up and then drops below the limit again, so a second offer would have a fresh
    // reason to appear.
    Shark.HealthNow = 100.0f;
    Frames(2);
    Shark.HealthNow = 10.0f;
    Frames(2);
    EXPECT_FALSE(OfferShown()) << "not again in the same level";

    // The next level offers it again.
    Shark.HealthNow = 100.0f;
    StartLevel(13);
    Hud->SetAdsForLifeCanUse(true);
    Frames(2);
    EXPECT_FALSE(OfferShown());
    Shark.HealthNow = 10.0f;
    Frames(2);
    EXPECT_TRUE(OfferShown());
}

TEST_F(UIGameTest, WithoutAVideoTheOfferIsSpentUnseenAndWithoutTheTuningValueNeverMade) {
    StartLevel(12);
    Hud->SetAdsForLifeCanUse(true);
    Scripted->SetRewardedReady(false);
    Shark.HealthNow = 10.0f;
    Frames(2);
    EXPECT_FALSE(OfferShown());
    // This flag means the offer has been used up, not that it is visible: it is true here although
    // the button stayed hidden. A video that becomes ready later therefore changes nothing in this
    // level.
    EXPECT_TRUE(Hud->AdsForLifeShown());
    Scripted->SetRewardedReady(true);
    Frames(FramesFor(8.0f));
    EXPECT_FALSE(OfferShown());

    StartLevel(13);  // "ads_for_life" is 0 in the built-in table
    EXPECT_FALSE(Hud->AdsForLifeCanUse());
    Shark.HealthNow = 10.0f;
    Frames(FramesFor(3.0f));
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(Hud->AdsForLifeShown());
}

TEST_F(UIGameTest, TakingTheRefillPausesUntilTheVideoEndsAndLosesNothing) {
    struct Case {
        bool earned;
        float healthAfter;
    };
    for (const Case c : {Case{true, 100.0f}, Case{false, 10.0f}}) {
        SCOPED_TRACE(c.earned);
        RemoteSwitches::Deliver({{"ingame_inter", "true"}});
        StartLevel(12);
        Hud->SetAdsForLifeCanUse(true);
        // The scripted video stays open until Answer is called, which leaves room to look at the
        // paused level in between.
        Scripted->HoldAnswers = true;
        Scripted->RewardEarned = c.earned;
        Shark.HealthNow = 10.0f;
        Frames(2);
        ASSERT_TRUE(OfferShown());
        // Values other than zero, so that a level restarted or cleared by the video would be
        // noticed.
        GameOptions::LevelFishes = 40;
        GameOptions::LevelCoins = 70.0f;
        GameOptions::LevelScore = 400;
        Frames(FramesFor(1.0f));
        // Makes sure the timer was running, so that the zero expected after the video means it was
        // set back.
        ASSERT_GT(Hud->LevelTimer(), 0.9f);
        Hud->AdsForLife.Get()->OnClick.Raise();
        EXPECT_TRUE(GameBase::Pause);
        EXPECT_FALSE(OfferShown());
        // Three seconds pass under the pause; had they counted, the timer would not read zero
        // below.
        Frames(FramesFor(3.0f));
        EXPECT_TRUE(Scripted->Answer());
        EXPECT_FALSE(GameBase::Pause) << "every outcome resumes the level";
        EXPECT_FLOAT_EQ(Shark.HealthNow, c.healthAfter);
        EXPECT_EQ(GameOptions::LevelFishes, 40);
        EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 70.0f);
        EXPECT_EQ(GameOptions::LevelScore, 400);
        EXPECT_FLOAT_EQ(Hud->LevelTimer(), 0.0f)
            << "the video's request starts the prompt's count again; paused seconds add nothing";
        Shark.HealthNow = 5.0f;
        Frames(2);
        EXPECT_FALSE(OfferShown()) << "a used offer is not made again";
        Scripted->HoldAnswers = false;
        // The shark is shared by both cases and StartLevel does not heal it.
        Shark.HealthNow = 100.0f;
    }
}

// The sea areas as the HUD sees them: a name and an event the test raises.
struct TestSeas final : ISeaAreas {
    // Returns the current Name, so a test sets the name first and then raises the event.
    const std::string& CurrentArea() const override { return Name; }
    Notification<>& OnNewArea() override { return Entered; }
    std::string Name;
    Notification<> Entered;
};

class UIGameSeaAreaTest : public UIGameTest {
protected:
    void SetUp() override {
        // Installed before the HUD comes up, as the game's set-up does.
        SeaAreasLink::Use(&Seas);
        // The label is attached after the HUD is already active, so the HUD has to look it up when
        // an area is entered.
        UIGameTest::SetUp();
        GameObject* label = MakeInactive("AreaName", {0.0f, 0.0f}, &Hud->GetGameObject());
        Hud->AreaName = Ref<Text>(label->AddComponent<Text>());
    }
    // The scene goes while the stand-in's event still exists: the HUD lets go of it when it is destroyed,
    // and the next test's reset would do that after this fixture is gone.
    void TearDown() override {
        UIGameTest::TearDown();
        Statics::ResetAll();
    }
    bool AreaShown() const { return Hud->AreaName.Get()->GetGameObject().ActiveSelf(); }
    const std::string& AreaText() const { return Hud->AreaName.Get()->Content; }

    TestSeas Seas;
};

TEST_F(UIGameSeaAreaTest, EnteringASeaAreaShowsItsNameForSevenSeconds) {
    // No area has been entered yet, so the label must still be hidden.
    Frames(2);
    EXPECT_FALSE(AreaShown());
    EXPECT_EQ(Seas.Entered.Count(), 1u) << "the HUD listens from its first enable";

    Seas.Name = "Red Sea";
    Seas.Entered.Raise();
    EXPECT_TRUE(AreaShown());
    EXPECT_EQ(AreaText(), "Red Sea");
    // One second in, five shown, one second out.
    Frames(FramesFor(6.5f));
    EXPECT_TRUE(AreaShown());
    Frames(FramesFor(1.0f));
    EXPECT_FALSE(AreaShown());

    // A second area after the first greeting has run out shows that the label can be used again.
    Seas.Name = "Mediterranean Sea";
    Seas.Entered.Raise();
    EXPECT_TRUE(AreaShown());
    EXPECT_EQ(AreaText(), "Mediterranean Sea");
}

TEST_F(UIGameTest, WithoutSeaAreasTheHudStillComesUp) {
    // Guards the premise: a link left behind by another test would make this one prove nothing.
    ASSERT_EQ(SeaAreasLink::Get(), nullptr);
    Frames(2);
    EXPECT_TRUE(Hud->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace shark::screenstest
