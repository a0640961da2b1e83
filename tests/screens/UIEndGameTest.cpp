/*
 * Plays the end-of-level screen from a finished level back to the menu and checks its texts,
 * buttons, coins, revive and stored progress. A test prepares the level with WonLevel or
 * LostLevel, adds its own numbers, calls EndLevel to bring up the screen, then taps buttons and
 * steps frames; Leave takes the plain way out so that a loop can go on. A win is committed as the
 * screen shows, a loss only when the screen is left, since a revive may still continue the level.
 * Event and save counters run on through a loop, so rounds compare differences or running totals.
 */
#include <gtest/gtest.h>

#include <string>

#include "EndScreensFixture.h"
#include "core/GameBase.h"
#include "platform/Log.h"
#include "platform/PublisherKit.h"
#include "platform/ui/Image.h"
#include "screens/UICoinCollection.h"
#include "screens/UIEndGame.h"

using namespace shark;
using shark::screenstest::EndScreensFixture;

namespace {

const std::string End = "UI/MainContainer/End/";

class EndScreen : public EndScreensFixture {
protected:
    void SetUp() override {
        EndScreensFixture::SetUp();
        LoadScene();
        ASSERT_EQ(Main::Instance()->ActiveScreenName(), "Menu");
        // Clearing the events after the scene has loaded keeps those sent on the way to the menu
        // out of the tests' counts.
        Analytics::Reset();
    }

    static UIEndGame* Screen() { return Object(EndPath)->GetComponent<UIEndGame>(); }

    // A level as it stands when the player's shark ends it.
    void WonLevel(int mission) {
        // The mission has to be set first, because LevelIsBoss below is asked about the new level.
        // A boss level counts as won only with its boss eaten as well as its goal met, so the flag
        // is raised exactly there.
        GameOptions::SetMission(mission);
        Judge.Pass = true;
        GameOptions::LevelBossEaten = GameOptions::LevelIsBoss();
    }
    void LostLevel(int mission, bool byHunter = false) {
        GameOptions::SetMission(mission);
        Judge.Pass = false;
        GameOptions::LevelKilledByHunter = byHunter;
    }

    // The shower's coins reach the counter, then the shower finishes.
    static void CoinsArrive() {
        // The extra frame steps past the rounding of the two durations, so the coins have surely
        // landed when this returns. The shower itself ends later, after FinishDelay.
        Frames(FramesFor(UICoinCollection::PopSeconds + UICoinCollection::FlySeconds) + 1);
    }
    static void ShowerFinishes() { Frames(FramesFor(UICoinCollection::FinishDelay) + 1); }

    // Reads the store directly instead of GameOptions, which shows that a value was written
    // through. A key that was never written gives −1, which no expected value here equals.
    int StoredInt(const char* key) const { return Store->GetInt(key, -1); }

    // Leaves the screen the plain way (Claim once it shows, and its coins; or Skip) and waits for the menu.
    void Leave() {
        if (Screen()->Won()) {
            // Claim may be held back while the video offer stands alone, so the full delay is
            // waited out before the tap. An assertion that fails in here ends only this helper,
            // not the test that called it.
            Frames(FramesFor(UIEndGame::ClaimDelay));
            ASSERT_TRUE(Tap(End + "Claim"));
            CoinsArrive();
            ShowerFinishes();
        } else {
            ASSERT_TRUE(Tap(End + "Skip"));
        }
        Frames(SwitchFrames);
        ASSERT_EQ(Main::Instance()->ActiveScreenName(), "Menu");
    }
};

// --- outcome ---------------------------------------------------------------------------------------

TEST_F(EndScreen, GoldLevelAlwaysWinsAdvancesTheMissionAndSendsNoMissionAnalytics) {
    GameOptions::SetMission(4);
    GameOptions::LevelIsGold = true;
    Judge.Pass = false;
    LogCapture log;
    EndLevel();

    EXPECT_TRUE(Screen()->Won());
    EXPECT_TRUE(log.Contains("[end] End level: False/True"));
    EXPECT_EQ(TextAt(End + "ScoreNormal"), "DAY 5\nCOMPLETED!");
    EXPECT_EQ(GameOptions::Mission(), 5);
    EXPECT_EQ(StoredInt("Mission"), 5);
    EXPECT_EQ(StoredInt("LevelRetry"), 0);
    EXPECT_FALSE(GameOptions::LevelIsGold);
    EXPECT_EQ(MissionEvents(AnalyticsKind::MissionCompleted), 0);
    EXPECT_EQ(MissionEvents(AnalyticsKind::MissionFailed), 0);
}

TEST_F(EndScreen, LostBossLevelOffersNoReviveKeepsTheMissionAndMarksARetry) {
    // A video is ready, so the missing revive is due to the boss level and not to a lack of
    // videos.
    Scripted->SetRewardedReady(true);
    GameOptions::SetBoss(2);
    GameOptions::SetHighFishScore(40);
    LostLevel(9);
    GameOptions::LevelBossEaten = false;
    // The score of 55 beats the best of 40, yet the best must still be 40 after the screen is
    // left: a lost level sets no record.
    GameOptions::LevelScore = 55;
    GameOptions::LevelFishes = 55;
    LogCapture log;
    EndLevel();

    EXPECT_FALSE(Screen()->Won());
    EXPECT_TRUE(log.Contains("[end] End level: False/False"));
    EXPECT_TRUE(log.Contains("[boss] End Boss Level: 2 finish: False"));
    EXPECT_EQ(TextAt(End + "ScoreNormal"), "\nYOU FAIL!");
    EXPECT_FALSE(Screen()->CanRevive());
    EXPECT_FALSE(Visible(End + "Revive"));
    EXPECT_EQ(RewardedRequests("revive"), 0);
    EXPECT_EQ(TextAt(End + "Score"), "");
    EXPECT_EQ(TextAt(End + "BestRecord"), "");
    EXPECT_FALSE(Visible(End + "BestRecord"));
    EXPECT_FALSE(Visible(End + "ScoreRecord"));
    EXPECT_FALSE(Visible(End + "Claim"));
    EXPECT_FALSE(Visible(End + "ClaimMore"));

    ASSERT_TRUE(Tap(End + "Skip"));
    EXPECT_EQ(GameOptions::Mission(), 9);
    EXPECT_EQ(GameOptions::Boss(), 2);
    EXPECT_TRUE(GameOptions::LevelRetry());
    EXPECT_EQ(StoredInt("LevelRetry"), 1);
    EXPECT_EQ(GameOptions::HighFishScore(), 40);
    EXPECT_EQ(MissionEvents(AnalyticsKind::MissionFailed), 1);
}

TEST_F(EndScreen, BossLevelCommitsByTheBossAndTheGoal) {
    struct Case {
        bool BossEaten;
        bool GoalMet;
        bool Won;
        int Mission, Boss;
        bool Retry;
    };
    // A boss level needs both conditions. Only the first case moves the mission from 19 to 20 and
    // the boss from 3 to 4; the other two keep both numbers and mark a retry.
    const Case cases[] = {
        {true, true, true, 20, 4, false},
        {true, false, false, 19, 3, true},
        // The goal alone does not win a boss level, and the commit keeps the level for a retry.
        {false, true, false, 19, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "eaten " << c.BossEaten << " goal " << c.GoalMet);
        GameOptions::SetMission(19);
        GameOptions::SetBoss(3);
        // The flag starts as the opposite of what is expected, so the check below passes only if
        // the commit wrote it.
        GameOptions::SetLevelRetry(!c.Retry);
        GameOptions::LevelBossEaten = c.BossEaten;
        GameOptions::LevelFishes = 7;
        GameOptions::LevelCoins = 20.0f;
        Judge.Pass = c.GoalMet;
        EndLevel();
        EXPECT_EQ(Screen()->Won(), c.Won);
        if (c.Won) {
            EXPECT_EQ(TextAt(End + "ScoreNormal"), "BOSS FIGHT\nCOMPLETED!");
            EXPECT_EQ(TextAt(End + "Score"), "Score: 7\n<size=8>Fish caught: 7</size>");
            // A won boss level adds 1000 coins: 20 + 1000 = 1020. An ordinary win adds 100.
            EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 1020.0f);
        }
        Leave();
        EXPECT_EQ(GameOptions::Mission(), c.Mission);
        EXPECT_EQ(GameOptions::Boss(), c.Boss);
        EXPECT_EQ(GameOptions::LevelRetry(), c.Retry);
        EXPECT_EQ(StoredInt("Mission"), c.Mission);
        EXPECT_EQ(StoredInt("Boss"), c.Boss);
    }
}

// --- statistics ------------------------------------------------------------------------------------

TEST_F(EndScreen, StatisticsListDistanceOverAHundredKilometresAndSharksWhenAny) {
    struct Case {
        float Metres;
        int Sharks;
        const char* Score;
    };
    // The distance counts in whole kilometres and must exceed 100: 100999 m is still 100 km and
    // stays out, while 101000 m is 101 km and gets its line. The shark line appears from one shark
    // on.
    const Case cases[] = {
        {100999.0f, 0, "<color=#F9D041>Score: 12</color>\n<size=8>Fish caught: 9</size>"},
        {101000.0f, 0,
         "<color=#F9D041>Score: 12</color>\n<size=8>Distance: 101 km</size>\n<size=8>Fish caught: 9</size>"},
        {0.0f, 1,
         "<color=#F9D041>Score: 12</color>\n<size=8>Fish caught: 9</size>\n<size=8>Shark caught: 1</size>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Score);
        WonLevel(3);
        Globe.Metres = c.Metres;
        GameOptions::LevelScore = 12;
        GameOptions::LevelFishes = 9;
        GameOptions::LevelSharks = c.Sharks;
        EndLevel();
        EXPECT_EQ(TextAt(End + "Score"), c.Score);
        Leave();
    }
}

TEST_F(EndScreen, BestAndNewRecordCompareWithTheBestBeforeTheLevel) {
    struct Case {
        int LevelScore;
        bool NewRecord;
    };
    // Matching the best is no record: 50 against 50 shows the old best, and 51 shows the record
    // sign.
    for (const Case c : {Case{50, false}, Case{51, true}}) {
        SCOPED_TRACE(c.LevelScore);
        // Set again in each round, because the commit of the previous one has replaced it.
        GameOptions::SetHighFishScore(50);
        WonLevel(3);
        GameOptions::LevelScore = c.LevelScore;
        EndLevel();
        // The text still says 50 although the commit has already stored the level's score, so the
        // screen has to take the old best before it commits.
        EXPECT_EQ(TextAt(End + "BestRecord"), "Best: 50");
        EXPECT_EQ(Visible(End + "BestRecord"), !c.NewRecord);
        EXPECT_EQ(Visible(End + "ScoreRecord"), c.NewRecord);
        // Committed with the win.
        EXPECT_EQ(GameOptions::HighFishScore(), c.LevelScore);
        EXPECT_EQ(StoredInt("HighFishScore"), c.LevelScore);
        Leave();
    }
}

TEST_F(EndScreen, LossReasonShowsOnlyWhenTheEnergyRanOut) {
    for (const bool byHunter : {false, true}) {
        SCOPED_TRACE(byHunter);
        LostLevel(3, byHunter);
        LogCapture log;
        EndLevel();
        EXPECT_EQ(Visible(End + "Reason"), !byHunter);
        EXPECT_TRUE(
            log.Contains(std::string("[end] End level: ") + (byHunter ? "True" : "False") + "/False"));
        EXPECT_EQ(TextAt(End + "Score"), "");
        EXPECT_FALSE(Visible(End + "BestRecord"));
        EXPECT_FALSE(Visible(End + "Coins"));
        EXPECT_FALSE(Visible(End + "Effect"));
        Leave();
    }
}

TEST_F(EndScreen, CreaturePreviewAfterTheSixthLevelOfAGroup) {
    struct Case {
        int Mission;
        bool Won;
        bool Shown;
        const char* Sprite;
    };
    // Indices 5 and 15 are the sixth levels of their groups of ten, counted from 0. Index 4 comes
    // one level early, a lost index 5 earns no preview, and index 65 has the right place in its
    // group but no creature to show.
    const Case cases[] = {{5, true, true, "stingray"},
                          {15, true, true, "turtle"},
                          {4, true, false, ""},
                          {5, false, false, ""},
                          {65, true, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mission);
        // The screen object lives on through the loop, so the picture is reset each round;
        // otherwise the sprite of index 15 would still be there when index 4 is checked.
        Object(End + "OpenContainer/Open")->GetComponent<Image>()->Sprite = "";
        c.Won ? WonLevel(c.Mission) : LostLevel(c.Mission);
        EndLevel();
        EXPECT_EQ(Visible(End + "OpenContainer"), c.Shown);
        EXPECT_EQ(Object(End + "OpenContainer/Open")->GetComponent<Image>()->Sprite, c.Sprite);
        Leave();
    }
}

TEST_F(EndScreen, ResultPicturesOnlyWithTheirSwitch) {
    struct Case {
        bool Switch;
        bool Won;
    };
    for (const Case c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "switch " << c.Switch << " won " << c.Won);
        // The switch has to be in place before EndLevel, when the screen decides what to show, and
        // it is reset at the end of the round so that the next one starts from the defaults.
        Switches({{"end_text", c.Switch ? "true" : "false"}});
        c.Won ? WonLevel(3) : LostLevel(3);
        EndLevel();
        EXPECT_EQ(Visible(End + "WellDone"), c.Switch && c.Won);
        EXPECT_EQ(Visible(End + "YouFailed"), c.Switch && !c.Won);
        Leave();
        RemoteSwitches::Reset();
    }
}

// --- coins -----------------------------------------------------------------------------------------

TEST_F(EndScreen, LevelCoinsGetTheBonusAndPayPlainOrThreeTimesWhenTheCoinsArrive) {
    struct Case {
        const char* Button;
        bool RewardEarned;
        int Paid;
        bool Interstitial;
    };
    // The bonus makes 37.5 into 137.5, which pays 138. The threefold amount is 3 × 138 = 414, so
    // rounding comes before multiplying; 3 × 137.5 = 412.5 could not give it.
    const Case cases[] = {
        {"Claim", true, 138, true},
        {"ClaimMore", true, 414, false},
        // A video closed early pays the plain amount and spares the player an interstitial on top.
        {"ClaimMore", false, 138, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Button << " earned " << c.RewardEarned);
        Scripted->RewardEarned = c.RewardEarned;
        GameOptions::SetCoins(1000);
        WonLevel(3);
        GameOptions::LevelCoins = 37.5f;
        EndLevel();
        EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 137.5f);
        // Counted after the screen is up, so only an interstitial shown on the way out adds to the
        // difference checked at the end of the round.
        const int interstitials = Interstitials();
        Frames(FramesFor(UIEndGame::ClaimDelay));
        ASSERT_TRUE(Tap(End + c.Button));

        // Stops three frames short of the coins' arrival, and the four frames below go one past
        // it. The balance must therefore change within that narrow window, neither at the tap nor
        // at the end of the shower.
        Frames(FramesFor(UICoinCollection::PopSeconds + UICoinCollection::FlySeconds) - 3);
        EXPECT_EQ(GameOptions::Coins(), 1000) << "credited before the coins arrive";
        Frames(4);
        EXPECT_EQ(GameOptions::Coins(), 1000 + c.Paid);
        // Written through before the screen moves on.
        EXPECT_EQ(StoredInt("Coins"), 1000 + c.Paid);
        EXPECT_EQ(StoredInt("Mission"), 4);
        EXPECT_EQ(Main::Instance()->ActiveScreenName(), "End");

        ShowerFinishes();
        EXPECT_EQ(Main::Instance()->ActiveScreenName(), "Menu");
        EXPECT_EQ(GameOptions::Coins(), 1000 + c.Paid) << "credited once";
        EXPECT_EQ(Interstitials() - interstitials, c.Interstitial ? 1 : 0);
        Frames(SwitchFrames);
    }
    // Each of the three rounds pays out once. The video was asked for in both ClaimMore rounds,
    // including the one closed early.
    EXPECT_EQ(CustomEvents("earn_virtual_currency"), 3);
    EXPECT_EQ(RewardedRequests("multiply_coins"), 2);
}

TEST_F(EndScreen, ClaimButtonsFollowTheVideoAndTheAdsSwitch) {
    struct Case {
        bool Ready;
        bool AdsOff;
        bool ClaimAtOnce;
        bool ClaimMore;
    };
    // ClaimMore depends on the video alone, even with ads switched off. Claim is held back only in
    // the first case, where a video is ready and ads are on, and must still turn up once the delay
    // has passed.
    const Case cases[] = {
        {true, false, false, true},
        {true, true, true, true},
        {false, false, true, false},
        {false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ready " << c.Ready << " ads off " << c.AdsOff);
        Scripted->SetRewardedReady(c.Ready);
        GamePurchase::AdsDisabled = c.AdsOff;
        WonLevel(3);
        EndLevel();
        EXPECT_EQ(Visible(End + "Claim"), c.ClaimAtOnce);
        EXPECT_EQ(Tappable(End + "ClaimMore"), c.ClaimMore);
        EXPECT_FALSE(Visible(End + "Skip"));
        EXPECT_TRUE(Visible(End + "Coins"));
        EXPECT_TRUE(Visible(End + "Effect"));
        // The delay runs from Show, which comes after the fade-out of the level screen.
        Frames(FramesFor(Main::FadeOutSeconds + UIEndGame::ClaimDelay) - SwitchFrames + 2);
        EXPECT_TRUE(Tappable(End + "Claim"));
        Leave();
    }
}

// --- rating ----------------------------------------------------------------------------------------

TEST_F(EndScreen, WinningIntoLevelFourSixteenFortyOneOrEightyOneAsksForARating) {
    PublisherKit::Start();
    int prompts = 0;
    PublisherKit::OnRateUsPopup().Add([&prompts] { ++prompts; });
    struct Case {
        int From;
        bool Won;
        bool Asked;
    };
    // From is an index counted from 0, and the level asked about is the next one counted from 1:
    // winning index 2 leads into level 4, and 14, 39 and 79 lead into 16, 41 and 81. Neighbouring
    // wins and a loss on level 4 itself must not ask.
    const Case cases[] = {{2, true, true},  {14, true, true}, {39, true, true},  {79, true, true},
                          {3, true, false}, {1, true, false}, {40, true, false}, {3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.From << " won " << c.Won);
        const int before = prompts;
        c.Won ? WonLevel(c.From) : LostLevel(c.From);
        EndLevel();
        EXPECT_EQ(prompts - before, c.Asked ? 1 : 0);
        Leave();
    }
}

// --- revive ----------------------------------------------------------------------------------------

TEST_F(EndScreen, ReviveByVideoContinuesTheLevelOnceAndASecondTapDoesNothing) {
    // Holding the video's answer back opens up the time between the tap and the reward, where a
    // second tap could do harm.
    Scripted->HoldAnswers = true;
    LostLevel(3);
    EndLevel();
    ASSERT_TRUE(Screen()->CanRevive());
    EXPECT_TRUE(Visible(End + "Revive"));
    EXPECT_TRUE(Visible(End + "Skip"));

    ASSERT_TRUE(Tap(End + "Revive"));
    EXPECT_FALSE(Tap(End + "Revive"));
    EXPECT_FALSE(Tap(End + "Skip"));
    // Calls the handler directly, past the button that no longer takes taps, so the screen's own
    // guard against a second request is tested too.
    Screen()->OnRevive();
    EXPECT_EQ(RewardedRequests("revive"), 1);
    EXPECT_FALSE(Screen()->ReviveTimerRunning());

    Scripted->AnswerAll();
    EXPECT_FALSE(Visible(End + "Revive"));
    EXPECT_TRUE(GameOptions::LevelRevived);
    EXPECT_EQ(Main::Instance()->ActiveScreenName(), "InGame");
    // Nothing committed: the level goes on.
    EXPECT_FALSE(Screen()->FiredEndStuff());
    EXPECT_EQ(Globe.Saves, 0);
    EXPECT_EQ(CustomEvents("rvWatched"), 1);

    // The same level ends again: no second revive.
    Frames(SwitchFrames);
    // LevelRevived stays set as the level goes on, and that rules out another offer at its second
    // end. Leaving now makes the first and only save, as the revive itself committed nothing.
    EndLevel();
    EXPECT_FALSE(Screen()->CanRevive());
    EXPECT_FALSE(Visible(End + "Revive"));
    EXPECT_EQ(RewardedRequests("revive"), 1);
    ASSERT_TRUE(Tap(End + "Skip"));
    EXPECT_EQ(Globe.Saves, 1);
}

TEST_F(EndScreen, ReviveTimerRunsItsFillDownOverSevenSeconds) {
    for (const bool giveUp : {false, true}) {
        SCOPED_TRACE(giveUp);
        // The switch is set only in the second round and stays on from there, so the round without
        // it has to come first.
        if (giveUp) Switches({{"skip_giveup", "true"}});
        const int skips = UiInteractions("skip_revive");
        LostLevel(3);
        EndLevel();
        Image* timer = Object(End + "Revive/Timer")->GetComponent<Image>();
        ASSERT_TRUE(Screen()->ReviveTimerRunning());
        // The fill started with the screen's Show, during the fade-in; it runs down evenly.
        const float start = timer->FillAmount;
        EXPECT_GT(start, 0.85f);
        EXPECT_LT(start, 1.0f);
        Frames(FramesFor(3.5f));
        // Half of the seven seconds takes half of the full bar: 3.5 / 7 = 0.5, whatever the fill
        // was at the first reading.
        EXPECT_NEAR(timer->FillAmount, start - 0.5f, 0.001f);
        EXPECT_TRUE(Visible(End + "Revive"));
        // Left: start × 7 s.
        Frames(FramesFor(start * UIEndGame::ReviveSeconds - 3.5f) - 1);
        EXPECT_TRUE(Visible(End + "Revive"));
        Frames(2);
        EXPECT_FALSE(Visible(End + "Revive"));
        EXPECT_FALSE(Screen()->ReviveTimerRunning());
        if (giveUp) {
            // Nothing left to wait for: the screen leaves by itself, counted as a skipped revive.
            EXPECT_EQ(Main::Instance()->ActiveScreenName(), "Menu");
            EXPECT_EQ(UiInteractions("skip_revive") - skips, 1);
        } else {
            EXPECT_EQ(Main::Instance()->ActiveScreenName(), "End");
            EXPECT_TRUE(Tappable(End + "Skip"));
            ASSERT_TRUE(Tap(End + "Skip"));
        }
        EXPECT_TRUE(GameOptions::LevelRetry());
        Frames(SwitchFrames * 2);
    }
}

TEST_F(EndScreen, ClosedReviveVideoGivesTheButtonsBackWithoutTheRevive) {
    // The video answers at once here but without a reward. The offer is gone for good, yet Skip
    // must work again, or the player would be stuck on the screen.
    Scripted->RewardEarned = false;
    LostLevel(3);
    EndLevel();
    ASSERT_TRUE(Tap(End + "Revive"));
    EXPECT_FALSE(Visible(End + "Revive"));
    EXPECT_FALSE(GameOptions::LevelRevived);
    EXPECT_EQ(Main::Instance()->ActiveScreenName(), "End");
    EXPECT_TRUE(Tap(End + "Skip"));
    EXPECT_EQ(Main::Instance()->ActiveScreenName(), "Menu");
}

TEST_F(EndScreen, WithTheGiveUpSwitchALostLevelWithoutAReviveLeavesAtOnce) {
    Switches({{"skip_giveup", "true"}});
    struct Case {
        bool Ready;
        bool Revived;
        int Mission;
    };
    // No video; a revive already used; a lost boss level.
    for (const Case c : {Case{false, false, 3}, Case{true, true, 3}, Case{true, false, 9}}) {
        SCOPED_TRACE(testing::Message()
                     << "ready " << c.Ready << " revived " << c.Revived << " mission " << c.Mission);
        Scripted->SetRewardedReady(c.Ready);
        LostLevel(c.Mission);
        // Set after LostLevel and before EndLevel, since the screen decides on the offer as it
        // shows.
        GameOptions::LevelRevived = c.Revived;
        const int saves = Globe.Saves;
        EndLevel(false);
        EXPECT_EQ(Main::Instance()->ActiveScreenName(), "Menu");
        EXPECT_EQ(Globe.Saves - saves, 1);
        EXPECT_TRUE(GameOptions::LevelRetry());
        Frames(SwitchFrames);
    }
}

// --- commit ----------------------------------------------------------------------------------------

TEST_F(EndScreen, OutcomeIsCommittedOncePerShowingWhicheverPathLeaves) {
    struct Case {
        bool Won;
        const char* Button;
    };
    const Case cases[] = {{true, "Claim"}, {true, "ClaimMore"}, {false, "Skip"}};
    int showing = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        ++showing;
        c.Won ? WonLevel(3) : LostLevel(3);
        // 2500 m add 2 whole kilometres to the travel distance; the remaining 500 m do not round
        // it up.
        Globe.Metres = 2500.0f;
        GameOptions::LevelSharks = 2;
        const int travel = GameOptions::TravelDistance();
        const int kills = GameOptions::SharksKill();
        EndLevel();
        // Before any tap a win is already committed while a loss is not. CurrentMission gives 4
        // for index 3 in both cases, as it counts from 1.
        EXPECT_EQ(Screen()->FiredEndStuff(), c.Won);
        EXPECT_EQ(Screen()->CurrentMission(), 4);
        Frames(FramesFor(UIEndGame::ClaimDelay));
        ASSERT_TRUE(Tap(End + c.Button));
        // Whatever else the screen does until it has gone, it commits no second time.
        Screen()->ApplyEndGameStuff();
        Screen()->OnSkip();
        Screen()->OnClaim();
        Frames(SwitchFrames * 2);
        EXPECT_EQ(Main::Instance()->ActiveScreenName(), "Menu");

        // Saves and events are never cleared in the loop, so after each round their totals must
        // equal the number of showings; a second commit in any round would put them ahead.
        EXPECT_EQ(Globe.Saves, showing);
        EXPECT_EQ(CustomEvents("endgame_reward_coins"), showing);
        EXPECT_EQ(GameOptions::Mission(), c.Won ? 4 : 3);
        EXPECT_EQ(GameOptions::TravelDistance(), travel + 2);
        EXPECT_EQ(GameOptions::SharksKill(), kills + 2);
        EXPECT_EQ(StoredInt("TravelDistance"), travel + 2);
        EXPECT_EQ(StoredInt("SharksKill"), kills + 2);
        EXPECT_EQ(
            MissionEvents(AnalyticsKind::MissionCompleted) + MissionEvents(AnalyticsKind::MissionFailed),
            showing);
    }
}

TEST_F(EndScreen, RewardAnalyticsRoundToHundreds) {
    // The two values round differently: the total of 1299 goes down to 1200 although 1300 is
    // nearer, while the reward goes to the nearest hundred.
    GameOptions::SetCoins(1299);
    WonLevel(3);
    GameOptions::LevelCoins = 150.0f;  // 250 with the bonus: a half, to the even 2
    EndLevel();
    // The checks in the loop run only for events that are found, so this makes sure that the
    // reward event was sent at all.
    ASSERT_EQ(CustomEvents("endgame_reward_coins"), 1);
    for (const AnalyticsEvent& e : Analytics::Events()) {
        if (e.Name == "endgame_reward_coins") {
            EXPECT_EQ(std::get<float>(e.Params.at("value")), 200.0f);
        }
        if (e.Name == "endgame_total_coins") {
            EXPECT_EQ(std::get<float>(e.Params.at("value")), 1200.0f);
        }
    }
}

// --- new-skin widget -------------------------------------------------------------------------------

TEST_F(EndScreen, MissingNewSkinWidgetIsLoggedOnceAndSkipped) {
    Switches({{"new_unlock", "true"}});
    // One capture spans both rounds, so a message repeated on the second showing would raise the
    // count to 2.
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        // Both rounds start again from index 5, which is why the mission ends at 6 and not 7: the
        // missing widget must not keep the win from being committed.
        WonLevel(5);
        EndLevel();
        EXPECT_TRUE(Screen()->Won());
        Leave();
    }
    EXPECT_EQ(log.Count("[end] new-skin widget"), 1);
    EXPECT_EQ(GameOptions::Mission(), 6);
}

}  // namespace
