/*
 * Checks what the game reports to analytics: the event and parameters behind each tracking call,
 * and how the end of a level is judged. The tests put the level's state into GameOptions, call
 * GameEvents and read back what Analytics recorded. Two answers come from the fixture: whether a
 * rewarded video is ready, from the scripted ads, and whether the mission is met, from FixedJudge.
 * Recorded events pile up, so a test that uses Only in a loop has to call Analytics::Reset before
 * each round.
 */
#include "core/GameEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/GameOptions.h"
#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "platform/Device.h"
#include "platform/Log.h"

using namespace shark;

namespace {

// Stands in for the rules of the missions: a test sets Met, and the level's outcome follows from
// it without any real goal being played. It starts as not met, so a plain level fails unless the
// test says otherwise.
struct FixedJudge final : IMissionJudge {
    bool Met = false;
    int Calls = 0;
    bool Check() override {
        ++Calls;
        return Met;
    }
};

class GameEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept as a pointer so that a test can change the ads' answers later; the fixture does not
        // own the service.
        _ads = &Ads::UseScripted();
        // Has to be linked before a level is judged, since a plain level without a judge counts as
        // failed.
        MissionJudgeLink::Use(&_judge);
        GameOptions::SetMission(6);  // level 7
    }

    // Returns the one event recorded since the last reset. The count uses EXPECT because ASSERT
    // cannot be used in a function that returns a value. With nothing recorded the reference goes
    // to a static empty event, so the test fails on its comparisons instead of reading through
    // null.
    const AnalyticsEvent& Only() {
        EXPECT_EQ(Analytics::Count(), 1u);
        static const AnalyticsEvent none;
        return Analytics::Last() ? *Analytics::Last() : none;
    }

    ScriptedAds* _ads = nullptr;
    FixedJudge _judge;
};

// Send is a callable rather than a finished event, so that the call happens inside the loop, after
// the reset. Mission is filled only for the level's own event; custom events leave it empty and
// carry a level number, where they have one, among Params.
struct EventCase {
    const char* Label;
    std::function<void()> Send;
    AnalyticsKind Kind;
    std::string Name;  // custom events
    std::optional<int> Mission;
    AnalyticsParams Params;
};

// The vocabulary the dashboards read: one row per operation, with the level at Mission 6 (level 7) and a
// rewarded video ready.
TEST_F(GameEventsTest, EachOperationSendsItsEventAndParameters) {
    using S = std::string;
    // Mission numbers differ by operation: with index 6, the level start and the bonus goals send
    // 7, TrackUI sends the index 6 itself, and TrackGameUI passes on the 42 it was given. A design
    // pair is joined with an underscore, "endgame" and "claim" giving "endgame_claim". The two
    // origin texts of a coins source do not appear among its parameters.
    const EventCase cases[] = {
        {"start",
         [] { GameEvents::TrackStartGame(); },
         AnalyticsKind::MissionStarted,
         "",
         7,
         {{"missionType", S("main")}, {"missionStartedType", S("new")}, {"online", 0}}},
        {"design pair",
         [] { GameEvents::TrackDesignEvent("endgame", "claim"); },
         AnalyticsKind::Custom,
         "endgame_claim",
         std::nullopt,
         {}},
        {"design value",
         [] { GameEvents::TrackDesignEvent("endgame_reward_coins", 200.0f); },
         AnalyticsKind::Custom,
         "endgame_reward_coins",
         std::nullopt,
         {{"value", 200.0f}}},
        {"coins source",
         [] { GameEvents::TrackCoinsSource(30, "endgame", "ads"); },
         AnalyticsKind::Custom,
         "earn_virtual_currency",
         std::nullopt,
         {{"value", 30}, {"virtual_currency_name", S("Coin")}}},
        {"game ui keeps the caller's number",
         [] { GameEvents::TrackGameUI("skip_revive", 42); },
         AnalyticsKind::Custom,
         "ui_interaction",
         std::nullopt,
         {{"button_name", S("skip_revive")}, {"lastMissionID", 42}}},
        {"ui sends the 0-based mission",
         [] { GameEvents::TrackUI("options"); },
         AnalyticsKind::Custom,
         "ui_interaction",
         std::nullopt,
         {{"button_name", S("options")}, {"lastMissionID", 6}}},
        {"power up",
         [] { GameEvents::TrackPowerUp("fish", 3); },
         AnalyticsKind::Custom,
         "powerUpClick",
         std::nullopt,
         {{"type", S("fish")}, {"level", 3}}},
        {"skin unlocked",
         [] { GameEvents::TrackSkinUnlocked(5, "reward"); },
         AnalyticsKind::Custom,
         "skinUnlocked",
         std::nullopt,
         {{"indexNumber", 5}, {"trigger", S("reward")}}},
        {"bonus goal started",
         [] { GameEvents::TrackBonusGoalStarted("puffer"); },
         AnalyticsKind::Custom,
         "bonusGoalStarted",
         std::nullopt,
         {{"missionID", 7}, {"type", S("puffer")}}},
        {"bonus goal completed",
         [] { GameEvents::TrackBonusGoalCompleted("cresc"); },
         AnalyticsKind::Custom,
         "bonusGoalCompleted",
         std::nullopt,
         {{"missionID", 7}, {"type", S("cresc")}}},
        {"rv impression",
         [] { GameEvents::TrackRvImpression("revive"); },
         AnalyticsKind::Custom,
         "rvImpression",
         std::nullopt,
         {{"location", S("revive")}, {"adReady", 1}}},
        {"rv clicked",
         [] { GameEvents::TrackRvClicked("boost_fat"); },
         AnalyticsKind::Custom,
         "rvClicked",
         std::nullopt,
         {{"location", S("boost_fat")}, {"adReady", 1}}},
        {"rv watched",
         [] { GameEvents::TrackRvWatched("try_skin"); },
         AnalyticsKind::Custom,
         "rvWatched",
         std::nullopt,
         {{"location", S("try_skin")}}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.Label);
        // Without this the second row would already find two events and fail the count in Only.
        Analytics::Reset();
        c.Send();
        const AnalyticsEvent& e = Only();
        EXPECT_EQ(e.Kind, c.Kind);
        EXPECT_EQ(e.Mission, c.Mission);
        // The level's events are told apart by Kind, so a name is compared only for custom ones.
        if (c.Kind == AnalyticsKind::Custom) {
            EXPECT_EQ(e.Name, c.Name);
        }
        // Compares the whole set, so an extra parameter fails the row just as a missing one does.
        EXPECT_EQ(e.Params, c.Params);
    }
}

TEST_F(GameEventsTest, StartParametersFollowModeRetryAndReachability) {
    // Turns all three inputs away from the values in the "start" row above: main, new and 0 become
    // adventure, retry and 1. A carrier network counts as online just as a local one does.
    GameOptions::Adventure = true;
    GameOptions::SetLevelRetry(true);
    Device::SetReachability(NetworkReachability::ViaCarrierDataNetwork);
    GameEvents::TrackStartGame();
    const AnalyticsParams expected{{"missionType", std::string("adventure")},
                                   {"missionStartedType", std::string("retry")},
                                   {"online", 1}};
    EXPECT_EQ(Only().Params, expected);
}

// The machine's network as the platform reads it at each level start, whichever way it went.
TEST_F(GameEventsTest, OnlineFollowsTheMachinesReachabilityAtEachStart) {
    // Answers through a pointer to the test's own variable. Device takes over the probe when it is
    // handed in, and the pointer lets the test go on changing the answer after that.
    struct Probe final : INetworkProbe {
        NetworkReachability Reachability() const override { return *Answer; }
        const NetworkReachability* Answer = nullptr;
    };
    NetworkReachability answer = NetworkReachability::NotReachable;
    auto probe = std::make_unique<Probe>();
    probe->Answer = &answer;
    Device::UseNetworkProbe(std::move(probe));
    // Goes online, offline and online again: the 0 in the middle shows that the network is asked
    // at each start and that the first answer is not kept.
    const std::pair<NetworkReachability, int> cases[] = {{NetworkReachability::ViaLocalAreaNetwork, 1},
                                                         {NetworkReachability::NotReachable, 0},
                                                         {NetworkReachability::ViaCarrierDataNetwork, 1}};
    for (const auto& [reachability, online] : cases) {
        answer = reachability;
        GameEvents::TrackStartGame();
        // Events are not reset between these rows, so the newest one is read instead of using
        // Only.
        ASSERT_NE(Analytics::Last(), nullptr);
        EXPECT_EQ(Analytics::Last()->Params.at("online"), AnalyticsValue(online)) << online;
    }
}

TEST_F(GameEventsTest, AdReadyFollowsTheService) {
    // The table above expects adReady 1 with a video ready; here the same two calls have to send
    // 0.
    _ads->SetRewardedReady(false);
    GameEvents::TrackRvImpression("multiply_coins");
    GameEvents::TrackRvClicked("multiply_coins");
    // The loop below would pass on an empty list, so the two events are required first.
    ASSERT_EQ(Analytics::Events().size(), 2u);
    for (const AnalyticsEvent& e : Analytics::Events()) {
        EXPECT_EQ(e.Params.at("adReady"), AnalyticsValue(0)) << e.Name;
    }
}

TEST_F(GameEventsTest, GoldLevelStartCountsItBeforeReporting) {
    // The count goes from 2 to 3 before the event is built, so the event names the level now
    // starting and not the one before it.
    GameOptions::SetGoldLevelNum(2);
    GameEvents::TrackStartGoldLevel();
    EXPECT_EQ(GameOptions::GoldLevelNum(), 3);
    ASSERT_EQ(Analytics::Events().size(), 2u);
    EXPECT_EQ(Analytics::Events()[0].Name, "bonusLevelStarted");
    EXPECT_EQ(Analytics::Events()[0].Params, (AnalyticsParams{{"bonusMissionID", 3}}));
    // The second event has no parameters; the number travels only with the first, and their order
    // is fixed.
    EXPECT_EQ(Analytics::Events()[1].Name, "optionalMissionStarted");
    EXPECT_TRUE(Analytics::Events()[1].Params.empty());
}

TEST_F(GameEventsTest, DesignAndCoinEventsLogTheirLines) {
    LogCapture log;
    GameEvents::TrackDesignEvent("home", "setskin_tiger");
    GameEvents::TrackDesignEvent("endgame_total_coins", 1300.0f);
    GameEvents::TrackCoinsSource(138, "endgame", "level");
    // The log shows the joined name, and a whole float is written without decimals, 1300.0f as
    // 1300. For coins, the line is where both origin texts appear, joined by a slash.
    EXPECT_TRUE(log.Contains("[ga] design: home_setskin_tiger"));
    EXPECT_TRUE(log.Contains("[ga] design: endgame_total_coins with:1300"));
    EXPECT_TRUE(log.Contains("[ga] +coins source: 138 from:endgame/level"));
}

// One finished level: Mission is the 0-based index, the flags are what the level left behind, and
// Expected is the kind of event its end has to send.
struct EndCase {
    const char* Label;
    int Mission;
    bool Adventure;
    bool BossEaten;
    bool MissionMet;
    bool KilledByHunter;
    AnalyticsKind Expected;
};

TEST_F(GameEventsTest, EndOfLevelOutcome) {
    // Index 9 and index 19 are levels 10 and 20, where eating the boss decides: the first passes
    // with its mission not met, the last fails although its mission is met. Adventure passes even
    // with the mission not met and the player killed by a hunter.
    const EndCase cases[] = {
        {"mission met", 6, false, false, true, false, AnalyticsKind::MissionCompleted},
        {"mission not met", 6, false, false, false, false, AnalyticsKind::MissionFailed},
        {"adventure always passes", 6, true, false, false, true, AnalyticsKind::MissionCompleted},
        {"boss eaten", 9, false, true, false, false, AnalyticsKind::MissionCompleted},
        {"boss level judged by the boss alone", 19, false, false, true, false, AnalyticsKind::MissionFailed},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.Label);
        Analytics::Reset();
        // Each row writes all five inputs, so no flag carries over from the row before.
        GameOptions::SetMission(c.Mission);
        GameOptions::Adventure = c.Adventure;
        GameOptions::LevelBossEaten = c.BossEaten;
        GameOptions::LevelKilledByHunter = c.KilledByHunter;
        _judge.Met = c.MissionMet;
        GameEvents::TrackEndGame();
        const AnalyticsEvent& e = Only();
        EXPECT_EQ(e.Kind, c.Expected);
        // The event carries the level as the player counts it: index 6 is sent as 7, 9 as 10 and
        // 19 as 20.
        EXPECT_EQ(e.Mission, c.Mission + 1);
    }
}

TEST_F(GameEventsTest, FailTypeTellsAHunterFromEmptyEnergy) {
    // The judge is left at not met, so both rounds fail and only the cause differs: "enemy" after
    // a hunter, "lifeDrain" otherwise. The comparison is exact, so a failed level must not send a
    // credit either.
    for (bool hunter : {true, false}) {
        Analytics::Reset();
        GameOptions::SetLevelRetry(true);
        GameOptions::LevelKilledByHunter = hunter;
        GameEvents::TrackEndGame();
        const AnalyticsParams expected{{"missionType", std::string("main")},
                                       {"missionStartedType", std::string("retry")},
                                       {"failType", std::string(hunter ? "enemy" : "lifeDrain")}};
        EXPECT_EQ(Only().Params, expected);
    }
}

TEST_F(GameEventsTest, CreditIsTheFlooredLevelCoins) {
    _judge.Met = true;
    // The half coin shows the rounding: 137.5 is sent as 137, where rounding to the nearest would
    // give 138.
    GameOptions::LevelCoins = 137.5f;
    GameEvents::TrackEndGame();
    const AnalyticsEvent& e = Only();
    EXPECT_EQ(e.Kind, AnalyticsKind::MissionCompleted);
    EXPECT_EQ(e.Params.at("credit"), AnalyticsValue(137));
    // A passed level leaves the parameter out altogether instead of sending it empty.
    EXPECT_EQ(e.Params.count("failType"), 0u);
}

TEST_F(GameEventsTest, GoldLevelsSendNoEndEvent) {
    // The mission is not met here, so an ordinary level would send a failure; the gold flag has to
    // stop the event before any outcome is reported.
    GameOptions::LevelIsGold = true;
    _judge.Met = false;
    GameEvents::TrackEndGame();
    EXPECT_EQ(Analytics::Count(), 0u);
}

TEST_F(GameEventsTest, WithoutAJudgeAPlainLevelFails) {
    // Takes away the judge the fixture linked. A plain level then counts as failed, while
    // adventure still passes because its result does not depend on a judge.
    MissionJudgeLink::Use(nullptr);
    EXPECT_FALSE(GameEvents::LevelPassed());
    GameOptions::Adventure = true;
    EXPECT_TRUE(GameEvents::LevelPassed());
}

}  // namespace
