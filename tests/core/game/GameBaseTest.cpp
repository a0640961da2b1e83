/*
 * Checks GameBase: what eating a fish does, how haptic pulses are held back, the order of start-up
 * and the steps of a level from menu to end. The fixture supplies a clock moved by hand, default
 * config, a known theme and an AllFakes that catches calls to the rest of the game. A test sets
 * GameOptions, calls GameBase and compares the resulting state, pulses, log lines or whole
 * journal, so the order of calls is part of what is checked. Some tests reset the links first, to
 * show that GameBase also runs without those parts.
 */
#include "core/GameBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "FakeLinks.h"
#include "core/GameColors.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "core/GamePlatform.h"
#include "core/GamePurchase.h"
#include "platform/Device.h"
#include "platform/Haptics.h"
#include "platform/Log.h"
#include "platform/PublisherKit.h"
#include "platform/RemoteSwitches.h"
#include "platform/Time.h"

using namespace shark;
using namespace shark::fakes;

namespace {

class GameBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto clock = std::make_unique<FixedClock>();
        // Taken before the move, because the local pointer is null afterwards and the tests still
        // need a way to advance the clock.
        _clock = clock.get();
        Time::UseClock(std::move(clock));
        // A fresh run blocks pulses for its first tenth of a second; start well past it.
        _clock->Advance(10.0);
        GameConfig::InitDefaults();
        GameColors::Init();
        // Starts from theme 1 so that the theme 0 expected after starting one of the first ten
        // levels must come from DoStartGame.
        GameColors::SetTheme(1);
        // Counts notifications through the public event, so a test can see that a fish was
        // announced even when it brought no coins or pulse.
        _fishEaten = GameBase::OnFishEated().Add([this] { ++_fishNotifications; });
    }

    // Journal entries that start with the prefix.
    std::vector<std::string> Entries(const std::string& prefix) const {
        std::vector<std::string> out;
        // With 0 as its start position rfind can match only at the very beginning, so this is a
        // prefix test.
        for (const auto& e : fakes.J)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
    int IndexOf(const std::string& entry) const {
        auto it = std::find(fakes.J.begin(), fakes.J.end(), entry);
        return it == fakes.J.end() ? -1 : static_cast<int>(it - fakes.J.begin());
    }
    // Switch values are delivered as text, hence "true" and "false". Waiting is started anew on
    // each call, so one test can turn the switch on and later off.
    static void TurnImprovedColors(bool on) {
        RemoteSwitches::StartWaiting();
        RemoteSwitches::Deliver({{"impove_color", on ? "true" : "false"}});
    }

    FixedClock* _clock = nullptr;
    AllFakes fakes;
    int _fishNotifications = 0;
    HandlerId _fishEaten = 0;
};

// --- eating ---

enum class FlashKind { None, Gold, Power, Random };

// What one fish of the given type must cause on a plain level. CrescentRecord is the value
// GameOptions::CrescentFish must have afterwards.
struct EatCase {
    int Type;
    const char* MissionKey;
    float Coins;
    FlashKind Flash;
    int CrescentRecord;
};

class DoEatFishTable : public GameBaseTest, public ::testing::WithParamInterface<EatCase> {};

// Score, fish count, notification and pulse must each come exactly once whatever the type; coins,
// mission key, flash and crescent record are what the type decides.
TEST_P(DoEatFishTable, CountsCoinsMissionAndFlashByType) {
    const EatCase& c = GetParam();
    GameBase::DoEatFish(c.Type);

    EXPECT_EQ(GameOptions::LevelScore, 1);
    EXPECT_EQ(GameOptions::LevelFishes, 1);
    EXPECT_FLOAT_EQ(GameOptions::LevelCoins, c.Coins);
    // Comparing the whole list, not just looking for the key, also shows that one fish raises a
    // single mission key.
    EXPECT_EQ(Entries("inc "), std::vector<std::string>{std::string("inc ") + c.MissionKey + " 1"});
    EXPECT_EQ(GameOptions::CrescentFish(), c.CrescentRecord);
    EXPECT_EQ(_fishNotifications, 1);
    EXPECT_EQ(Haptics::Count(HapticPulseKind::LightImpact), 1u);

    if (c.Flash == FlashKind::None) {
        EXPECT_TRUE(fakes.Shark.Flashes.empty());
    } else {
        // The flash is read by index below, so the test has to stop here if there is none.
        ASSERT_EQ(fakes.Shark.Flashes.size(), 1u);
        EXPECT_FLOAT_EQ(fakes.Shark.FlashSeconds, 0.8f);
        const glm::vec4 flash = fakes.Shark.Flashes[0];
        if (c.Flash == FlashKind::Gold) {
            EXPECT_EQ(flash, GameColors::Gold());
        } else if (c.Flash == FlashKind::Power) {
            EXPECT_EQ(flash, GameColors::Power());
        } else {
            // A random colour has no value to compare with, so the checks cover what must hold for
            // any of them: it differs from the two fixed flashes, is opaque and keeps each channel
            // between 0 and 1.
            EXPECT_NE(flash, GameColors::Gold());
            EXPECT_NE(flash, GameColors::Power());
            EXPECT_FLOAT_EQ(flash.a, 1.0f);
            for (int i = 0; i < 3; ++i) {
                EXPECT_GE(flash[i], 0.0f);
                EXPECT_LE(flash[i], 1.0f);
            }
        }
    }
}

// Type 3 is the one that pays, 50 coins. Types 3, 4 and 8 to 11 have mission keys of their own,
// and 10 also raises the crescent record. Everything else counts as "fish", including 12 and -1,
// so a type without a special case is still counted. Type 5 keeps the "fish" key but flashes.
INSTANTIATE_TEST_SUITE_P(
    Types, DoEatFishTable,
    ::testing::Values(
        EatCase{0, "fish", 0, FlashKind::None, 0}, EatCase{1, "fish", 0, FlashKind::None, 0},
        EatCase{2, "fish", 0, FlashKind::None, 0}, EatCase{3, "gold", 50, FlashKind::Gold, 0},
        EatCase{4, "power", 0, FlashKind::Power, 0}, EatCase{5, "fish", 0, FlashKind::Random, 0},
        EatCase{6, "fish", 0, FlashKind::None, 0}, EatCase{7, "fish", 0, FlashKind::None, 0},
        EatCase{8, "eel", 0, FlashKind::None, 0}, EatCase{9, "puffer", 0, FlashKind::None, 0},
        EatCase{10, "cresc", 0, FlashKind::None, 1}, EatCase{11, "flounder", 0, FlashKind::None, 0},
        EatCase{12, "fish", 0, FlashKind::None, 0}, EatCase{-1, "fish", 0, FlashKind::None, 0}));

// A gold level pays 5 for any fish, and a gold fish adds its own 50: 50 + 5 = 55, then a plain
// fish brings 60. The clock stands still between the two, so the pulse throttle does not hold back
// coins.
TEST_F(GameBaseTest, GoldFishOnAGoldLevelPaysBothAmounts) {
    GameOptions::LevelIsGold = true;
    GameBase::DoEatFish(3);
    EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 55.0f);
    GameBase::DoEatFish(0);
    EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 60.0f);
}

// A plain fish pays 5 here with LevelIsGold left off, so either flag is enough.
TEST_F(GameBaseTest, AllFishGoldPaysLikeAGoldLevel) {
    GameOptions::LevelAllFishIsGold = true;
    GameBase::DoEatFish(1);
    EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 5.0f);
}

// The factors apply to the sum of both amounts, not just to one: 3 x (50 + 5) = 165, then times
// the upgrade's bonus.
TEST_F(GameBaseTest, CoinsScaleWithTheBoosterAndTheBonusUpgrade) {
    GameOptions::SetUBonusLevel(7);
    const float bonus = GameOptions::UBonusCurrent();
    // With a bonus of exactly 1 the final check could not tell whether the bonus was applied at
    // all.
    ASSERT_GT(bonus, 1.0f);
    GameOptions::LevelCoinsScale = 3.0f;
    GameOptions::LevelIsGold = true;
    GameBase::DoEatFish(3);
    EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 3.0f * 55.0f * bonus);
}

// Both gold flags are on and the list holds every type with an effect of its own, so anything that
// leaked into adventure mode would show in the coins, the mission entries, the flashes or the
// crescent record.
TEST_F(GameBaseTest, AdventureModeOnlyKeepsScore) {
    GameOptions::Adventure = true;
    GameOptions::LevelIsGold = true;
    GameOptions::LevelAllFishIsGold = true;
    for (int type : {0, 3, 4, 5, 8, 9, 10, 11}) {
        // A full second gets each fish past the pulse throttle; without it the eight fish would
        // not give eight pulses.
        _clock->Advance(1.0);
        GameBase::DoEatFish(type);
    }
    EXPECT_EQ(GameOptions::LevelScore, 8);
    EXPECT_EQ(GameOptions::LevelFishes, 8);
    EXPECT_EQ(_fishNotifications, 8);
    EXPECT_EQ(Haptics::Count(HapticPulseKind::LightImpact), 8u);
    EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 0.0f);
    EXPECT_TRUE(Entries("inc ").empty());
    EXPECT_TRUE(fakes.Shark.Flashes.empty());
    EXPECT_EQ(GameOptions::CrescentFish(), 0);
}

// Types -1 to 12 make 14 fish, and the one gold fish among them pays 50. Coins and counts must not
// depend on a shark or missions being linked.
TEST_F(GameBaseTest, EatingWorksWithNoOtherPartOfTheGame) {
    PlayerSharkLink::Reset();
    MissionsLink::Reset();
    for (int type = -1; type <= 12; ++type) GameBase::DoEatFish(type);
    EXPECT_EQ(GameOptions::LevelFishes, 14);
    EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 50.0f);
}

// --- haptics ---

TEST_F(GameBaseTest, FishWithinATenthOfASecondGiveOnePulse) {
    // The first pulse comes at 10.0 s. The fish at 10.05 is counted and announced but gives no
    // pulse, and the one at 10.11 does. The time runs from the last pulse given, not from the last
    // fish; measured from the fish at 10.05, only 0.06 s would have passed and the third would be
    // silent.
    GameBase::DoEatFish(0);
    _clock->Advance(0.05);
    GameBase::DoEatFish(0);
    EXPECT_EQ(Haptics::Count(), 1u);
    EXPECT_EQ(_fishNotifications, 2);
    EXPECT_EQ(GameOptions::LevelFishes, 2);

    _clock->Advance(0.06);  // past the tenth of a second since the first pulse
    GameBase::DoEatFish(0);
    EXPECT_EQ(Haptics::Count(), 2u);
}

// The soft pulse asked for right after a light one is dropped, not queued: 0.2 s later a new call
// gives one soft pulse, not two.
TEST_F(GameBaseTest, LightAndSoftPulsesShareOneThrottle) {
    GameBase::DoVibrate();
    GameBase::DoVibrateSoft();
    EXPECT_EQ(Haptics::Count(HapticPulseKind::LightImpact), 1u);
    EXPECT_EQ(Haptics::Count(HapticPulseKind::SoftImpact), 0u);
    _clock->Advance(0.2);
    GameBase::DoVibrateSoft();
    EXPECT_EQ(Haptics::Count(HapticPulseKind::SoftImpact), 1u);
}

// The option silences direct calls and those made by eating, while the fish notification still
// goes out.
TEST_F(GameBaseTest, VibrateOptionOffSilencesPulses) {
    GameOptions::SetVibrate(false);
    EXPECT_FALSE(GameBase::CanVibrate());
    GameBase::DoVibrate();
    GameBase::DoEatFish(0);
    EXPECT_EQ(Haptics::Count(), 0u);
    EXPECT_EQ(_fishNotifications, 1);
}

// --- start-up ---

TEST_F(GameBaseTest, InitLogsVersionLineAndAsksForSixtyFrames) {
    LogCapture log;
    GameBase::Init();
    const std::string line = "[game] init:" + Application::Version() + "/" + Application::EngineVersion() +
                             " id: " + Application::Identifier();
    EXPECT_EQ(log.Count(line), 1);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
}

// Most of the order is read from the log, since several subsystems write there and not to the
// journal. The journal covers the two ends: the shark is switched off first and the missions come
// up last.
TEST_F(GameBaseTest, InitGameBaseBringsSubsystemsUpInOrder) {
    // Replaces the ads fake of AllFakes to note the boss colour at the moment the ads come up,
    // which could not be seen once InitGameBase has returned.
    struct ColorsSeen final : IAds {
        void Init() override {
            Log::Info("[ads] init");
            BossColorAtAds = GameColors::Boss();
        }
        glm::vec4 BossColorAtAds{-1.0f};
    } ads;
    AdsLink::Use(&ads);
    // SetUp has already brought the colours up. Without this reset the boss colour would be set
    // before the ads start, and the zero expected below would not be found.
    GameColors::Reset();

    LogCapture log;
    GameBase::InitGameBase();

    const char* order[] = {"[events] init",   "[settings] init", "[platform] init", "[purchase] init dumb",
                           "[settings] init", "[ads] init",      "[mission] Init: "};
    // Each search begins just after the line found before it. That way the two "[settings] init"
    // entries need two separate log lines, one before the platform and one after the purchases.
    int at = -1;
    for (const char* line : order) {
        const int found = log.Find(line, at + 1);
        EXPECT_GT(found, at) << line;
        // Keeps the position when a line is missing, so the later lines are still searched from
        // the last good place and one gap does not upset the rest.
        at = std::max(at, found);
    }
    // The first thing: the shark stops, so nothing moves before the menu.
    ASSERT_FALSE(fakes.J.empty());
    EXPECT_EQ(fakes.J.front(), "controller off");
    // Colours come up after the ads and before the missions.
    EXPECT_EQ(ads.BossColorAtAds, glm::vec4(0.0f));
    EXPECT_NE(GameColors::Boss(), glm::vec4(0.0f));
    EXPECT_EQ(fakes.J.back(), "missions init");
}

// The question is asked of GameOptions but answered by the purchase side. After a single Init the
// answer follows AdsDisabled as it changes, with no further call needed.
TEST_F(GameBaseTest, PurchaseInitLetsTheProfileSeeTheAdsSwitch) {
    GamePurchase::Init();
    EXPECT_TRUE(GameOptions::NeedShowInterstitialAd());
    GamePurchase::AdsDisabled = true;
    EXPECT_TRUE(GamePurchase::NoAds());
    EXPECT_FALSE(GameOptions::NeedShowInterstitialAd());
}

TEST_F(GameBaseTest, PlatformEntryPoints) {
    LogCapture log;
    GamePlatform::Init();
    GamePlatform::ShowLeaderboard();
    GamePlatform::OpenRateUrl();
    EXPECT_EQ(log.Count("[platform] init"), 1);
    EXPECT_EQ(log.Count("[platform] show leaderboard"), 1);
    EXPECT_EQ(PublisherKit::RateUsRequests(), 1u);
}

// --- level cycle ---

TEST_F(GameBaseTest, ShowMenuPausesAndFreezesTheShark) {
    // Set to false so that the check below proves DoShowMenu itself pauses the game.
    GameBase::Pause = false;
    GameBase::DoShowMenu();
    EXPECT_TRUE(GameBase::Pause);
    EXPECT_EQ(fakes.J, (Journal{"controller off", "bridge off", "touch off"}));
}

// Every field is first moved off its reset value, so one that the reset forgets to clear shows up.
TEST_F(GameBaseTest, ResetGameValuesClearsTheLevelOnly) {
    GameOptions::LevelRevived = GameOptions::LevelKilledByHunter = GameOptions::LevelBossEaten = true;
    GameOptions::LevelScore = GameOptions::LevelSharks = GameOptions::LevelFishes =
        GameOptions::LevelComboFishes = 9;
    GameOptions::LevelCoins = 12.5f;
    GameOptions::LevelAllFishIsGold = true;
    GameOptions::LevelCoinsScale = 3.0f;
    GameOptions::LevelIsGold = true;
    GameOptions::Adventure = true;
    GameOptions::LevelHunters = 4;
    _clock->Advance(2.5);

    GameBase::ResetGameValues();

    EXPECT_FALSE(GameOptions::LevelRevived);
    EXPECT_FALSE(GameOptions::LevelKilledByHunter);
    EXPECT_FALSE(GameOptions::LevelBossEaten);
    EXPECT_EQ(GameOptions::LevelScore + GameOptions::LevelSharks + GameOptions::LevelFishes +
                  GameOptions::LevelComboFishes,
              0);
    EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 0.0f);
    EXPECT_FALSE(GameOptions::LevelAllFishIsGold);
    EXPECT_FLOAT_EQ(GameOptions::LevelCoinsScale, 1.0f);
    // The 10 seconds from SetUp plus the 2.5 above: the reset stamps the level with the current
    // time rather than with zero.
    EXPECT_FLOAT_EQ(GameOptions::LevelStart, 12.5f);
    // Chosen before the level starts, so they survive its reset.
    EXPECT_TRUE(GameOptions::LevelIsGold);
    EXPECT_TRUE(GameOptions::Adventure);
    EXPECT_EQ(GameOptions::LevelHunters, 4);
    EXPECT_EQ(fakes.J, (Journal{"boosters reset", "missions start level", "travel reset"}));
}

// The groups are the type numbers of the same fish in the eating table: eel 8, puffer 9, cresc 10
// and flounder 11. Any other name gives 0, and so does "Eel" with a capital, so the match is
// exact.
TEST_F(GameBaseTest, TargetGroupFollowsTheMissionOnlyWithImprovedColors) {
    struct Case {
        const char* Ename;
        int Group;
    };
    TurnImprovedColors(true);
    for (const Case& c : {Case{"eel", 8}, Case{"puffer", 9}, Case{"cresc", 10}, Case{"flounder", 11},
                          Case{"fish", 0}, Case{"", 0}, Case{"Eel", 0}}) {
        // The value 5 is not among the expected groups, so a reset that leaves the field alone
        // fails even where 0 is expected.
        GameOptions::LevelTargetGroup = 5;
        fakes.Missions.Ename = c.Ename;
        GameBase::ResetGameValues();
        EXPECT_EQ(GameOptions::LevelTargetGroup, c.Group) << c.Ename;
    }

    TurnImprovedColors(false);
    // With the switch off, the 9 must stay although the eel mission would give 8; the reset does
    // not even clear it to 0.
    GameOptions::LevelTargetGroup = 9;
    fakes.Missions.Ename = "eel";
    GameBase::ResetGameValues();
    EXPECT_EQ(GameOptions::LevelTargetGroup, 9);
}

// A level to start and what sets it apart: whether a boss must appear and which start event is
// sent last.
struct StartCase {
    int Mission;
    bool Gold;
    bool Boss;
    const char* Event;
};

class DoStartGameCases : public GameBaseTest, public ::testing::WithParamInterface<StartCase> {};

// A start first resets the level, then wakes the shark, adds the boss where there is one, turns
// touch on and reports the start at the very end. The whole journal is compared, so an extra call
// fails as well as a missing one.
TEST_P(DoStartGameCases, ResetsThenStartsPlay) {
    const StartCase& c = GetParam();
    GameOptions::SetMission(c.Mission);
    GameOptions::LevelIsGold = c.Gold;
    LogCapture log;

    GameBase::DoStartGame();

    EXPECT_FALSE(GameBase::Pause);
    Journal expected{"boosters reset", "missions start level", "travel reset", "shark reset",
                     "bridge on",      "controller on"};
    if (c.Boss) expected.push_back("boss spawn");
    for (const char* e : {"touch on", "globe touch dirty"}) expected.push_back(e);
    expected.push_back(c.Event);
    EXPECT_EQ(fakes.J, expected);
    // A new theme for the level; the first ten levels have the same sea.
    EXPECT_EQ(log.Count("[color] New Theme: "), 1);
    // Missions count from 0, so 0 to 9 are the first ten levels.
    if (c.Mission <= 9) {
        EXPECT_EQ(GameColors::Theme, 0);
    }
}

// Missions 9 and 19 are levels 10 and 20 and bring a boss, the latter on a gold level too, so gold
// changes the start event but not the boss.
INSTANTIATE_TEST_SUITE_P(Levels, DoStartGameCases,
                         ::testing::Values(StartCase{0, false, false, "track start game"},
                                           StartCase{9, false, true, "track start game"},
                                           StartCase{12, true, false, "track start gold level"},
                                           StartCase{19, true, true, "track start gold level"}));

TEST_F(GameBaseTest, EndGamePausesThenTellsEveryone) {
    GameBase::DoStartGame();
    // Drops the entries left by the start, so the journal compared below holds only those of the
    // end.
    fakes.J.clear();
    bool pausedWhenTold = false;
    // Notes the pause state at the moment of the call and writes to the same journal, which fixes
    // the event's place: after the controls are off and before the after-level step.
    GameBase::OnLevelEnd().Add([&] {
        pausedWhenTold = GameBase::Pause;
        fakes.J.push_back("level end");
    });

    GameBase::DoEndGame();

    EXPECT_TRUE(GameBase::Pause);
    EXPECT_TRUE(pausedWhenTold);
    EXPECT_EQ(fakes.J, (Journal{"bridge off", "controller off", "touch off", "level end", "after level"}));
}

// The same three resets as ResetGameValues, after which the shark goes back to its start and the
// boss is removed. The removal is asked for even though this test never spawned one.
TEST_F(GameBaseTest, BackToMenuResetsTheLevelAndRemovesTheBoss) {
    GameOptions::LevelScore = 7;
    GameBase::DoBackToMenu();
    EXPECT_EQ(GameOptions::LevelScore, 0);
    EXPECT_EQ(fakes.J, (Journal{"boosters reset", "missions start level", "travel reset", "shark to start",
                                "boss remove"}));
}

TEST_F(GameBaseTest, LevelCycleRunsWithoutTheOtherParts) {
    PlayerSharkLink::Reset();
    MissionsLink::Reset();
    AnalyticsLink::Reset();
    BoostersLink::Reset();
    GlobeLink::Reset();
    BossLink::Reset();
    AfterLevelLink::Reset();
    TouchControlsLink::Reset();
    // Mission 9 is a boss level, so the start also goes through the boss step with no boss linked.
    GameOptions::SetMission(9);
    GameBase::DoShowMenu();
    GameBase::DoStartGame();
    EXPECT_FALSE(GameBase::Pause);
    // The gold fish earns 50 coins, so the zero at the end shows that going back to the menu
    // cleared them.
    GameBase::DoEatFish(3);
    GameBase::DoEndGame();
    EXPECT_TRUE(GameBase::Pause);
    GameBase::DoBackToMenu();
    EXPECT_FLOAT_EQ(GameOptions::LevelCoins, 0.0f);
}

// --- tap sound ---

TEST_F(GameBaseTest, TapSoundOnlyWithSoundOnAndAController) {
    GameBase::DoSoundTap();
    EXPECT_EQ(fakes.ScreenFlow.Taps, 1);
    GameOptions::SetSound(false);
    GameBase::DoSoundTap();
    EXPECT_EQ(fakes.ScreenFlow.Taps, 1);
    // Sound is turned on again so that the missing controller is the only reason left for the
    // count to stay at 1.
    GameOptions::SetSound(true);
    ScreenFlowLink::Reset();
    GameBase::DoSoundTap();
    EXPECT_EQ(fakes.ScreenFlow.Taps, 1);
}

}  // namespace
