/*
 * Checks the player profile in GameOptions: what is loaded, what the setters write, and what is
 * computed from it. Setters change the value in memory and write it to the current Preferences
 * store; Init goes the other way, loading and clamping stored values and measuring the time since
 * the last start. Tests therefore often plant a value in the store directly and then call Init, or
 * plant one after a setter to see whether the next setter writes over it. The Profile fixture
 * keeps the store in memory, while ProfileOnDisk uses a real one in a temporary directory. Both
 * install a fixed wall clock, which makes the saved start time predictable.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "TempDir.h"
#include "core/BinaryDateTime.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Preferences.h"
#include "platform/Time.h"

using namespace shark;
using namespace std::chrono;

namespace {
// 2026-12-22 20:00:00 UTC.
const system_clock::time_point Now{seconds(1797969600)};
// Now as the saved start time: 639335664000000000 ticks of UTC with the top bit set to mark a
// local moment. Read as a signed 64-bit number that is -9223372036854775808 + 639335664000000000 =
// -8584036372854775808. Must be recomputed if Now changes.
const char* NowText = "-8584036372854775808";

// A profile in memory and a fixed calendar clock.
class Profile : public testing::Test {
protected:
    // Init is not called here, so a test can fill the store first and decide when loading happens.
    void SetUp() override {
        // The second argument is the zone's offset from UTC in seconds, here one hour ahead. It
        // does not alter NowText, which holds UTC ticks.
        auto clock = std::make_unique<FixedWallClock>(Now, 3600);
        // The raw pointer is taken before the move because the unique_ptr is null afterwards.
        // Device owns the clock from then on, and Preferences owns the store; _clock and _store
        // just let a test reach them while they stay installed.
        _clock = clock.get();
        Device::UseWallClock(std::move(clock));
        auto store = std::make_unique<MemoryPreferenceStore>();
        _store = store.get();
        Preferences::Use(std::move(store));
    }

    FixedWallClock* _clock = nullptr;
    MemoryPreferenceStore* _store = nullptr;
};

// A profile on disk, to check that what a setter wrote is really there after reopening.
class ProfileOnDisk : public testing::Test {
protected:
    void SetUp() override {
        Device::UseWallClock(std::make_unique<FixedWallClock>(Now));
        Preferences::Use(std::make_unique<SqlitePreferenceStore>(_dir.Path()));
    }
    // Opens a second store on the same directory while the first is still in use, so it sees what
    // has reached the disk and not what the first one holds in memory.
    std::unique_ptr<SqlitePreferenceStore> Reopen() const {
        return std::make_unique<SqlitePreferenceStore>(_dir.Path());
    }

    TempDir _dir;
};

// The starting values differ from what SetupTailAnimator is expected to set (Normal against Safe,
// -1 against 0), so a call that was never made shows up as a failure.
struct RecordingTail : ITailAnimator {
    TailDeltaTimeMode Mode = TailDeltaTimeMode::Normal;
    bool Interpolate = false, Prewarm = false, Limit = false;
    float Rate = -1.0f, Distance = 0.0f;
    void SetDeltaTimeMode(TailDeltaTimeMode mode) override { Mode = mode; }
    void SetInterpolateRate(bool on) override { Interpolate = on; }
    void SetPrewarm(bool on) override { Prewarm = on; }
    void SetUpdateRate(float rate) override { Rate = rate; }
    void SetMaxDistanceLimit(bool enabled, float maxDistance) override {
        Limit = enabled;
        Distance = maxDistance;
    }
};

struct FixedGlobe : IGlobeTravel {
    float Metres = 0.0f;
    float TravelDistance() const override { return Metres; }
};

struct FixedPurchase : IPurchaseState {
    bool Off = false;
    bool AdsDisabled() const override { return Off; }
};
}  // namespace

TEST_F(ProfileOnDisk, EverySetterIsOnDiskWhenItReturns) {
    // Key serves as the label of a failure; Set and Check do the work.
    struct Write {
        const char* Key;
        std::function<void()> Set;
        std::function<bool(const IPreferenceStore&)> Check;
    };
    // The values differ from what an empty store would give, so a missing write can't pass. Coins
    // is written as given although loading caps it at 10000000, while NewUnlock is clamped by its
    // setter, so 150 is stored as 100. Sound, vibration and quality are stored inverted, as a
    // Disabled flag of 1. The two coordinates are exact in a float, which makes == valid.
    const Write writes[] = {
        {"Coins", [] { GameOptions::SetCoins(20000000); },
         [](const IPreferenceStore& s) { return s.GetInt("Coins") == 20000000; }},
        {"uPower", [] { GameOptions::SetUPowerLevel(3); },
         [](const IPreferenceStore& s) { return s.GetInt("uPower") == 3; }},
        {"uFish", [] { GameOptions::SetUFishLevel(4); },
         [](const IPreferenceStore& s) { return s.GetInt("uFish") == 4; }},
        {"uBonus", [] { GameOptions::SetUBonusLevel(5); },
         [](const IPreferenceStore& s) { return s.GetInt("uBonus") == 5; }},
        {"FishSkin", [] { GameOptions::SetFishSkin("croco"); },
         [](const IPreferenceStore& s) { return s.GetString("FishSkin") == "croco"; }},
        {"HighFishScore", [] { GameOptions::SetHighFishScore(500); },
         [](const IPreferenceStore& s) { return s.GetInt("HighFishScore") == 500; }},
        {"TravelDistance", [] { GameOptions::SetTravelDistance(42); },
         [](const IPreferenceStore& s) { return s.GetInt("TravelDistance") == 42; }},
        {"SharksKill", [] { GameOptions::SetSharksKill(6); },
         [](const IPreferenceStore& s) { return s.GetInt("SharksKill") == 6; }},
        {"CrescentFish", [] { GameOptions::SetCrescentFish(7); },
         [](const IPreferenceStore& s) { return s.GetInt("CrescentFish") == 7; }},
        {"AdventureScore", [] { GameOptions::SetAdventureScore(8); },
         [](const IPreferenceStore& s) { return s.GetInt("AdventureScore") == 8; }},
        {"AdventureTime", [] { GameOptions::SetAdventureTime(9); },
         [](const IPreferenceStore& s) { return s.GetInt("AdventureTime") == 9; }},
        {"Mission", [] { GameOptions::SetMission(11); },
         [](const IPreferenceStore& s) { return s.GetInt("Mission") == 11; }},
        {"Boss", [] { GameOptions::SetBoss(2); },
         [](const IPreferenceStore& s) { return s.GetInt("Boss") == 2; }},
        {"LevelRetry", [] { GameOptions::SetLevelRetry(true); },
         [](const IPreferenceStore& s) { return s.GetInt("LevelRetry") == 1; }},
        {"GoldLevel", [] { GameOptions::SetGoldLevelNum(3); },
         [](const IPreferenceStore& s) { return s.GetInt("GoldLevel") == 3; }},
        {"NewUnlock", [] { GameOptions::SetNewUnlock(150); },
         [](const IPreferenceStore& s) { return s.GetInt("NewUnlock") == 100; }},
        {"SoundDisabled", [] { GameOptions::SetSound(false); },
         [](const IPreferenceStore& s) { return s.GetInt("SoundDisabled") == 1; }},
        {"VibrateDisabled", [] { GameOptions::SetVibrate(false); },
         [](const IPreferenceStore& s) { return s.GetInt("VibrateDisabled") == 1; }},
        {"QualityHiDisabled", [] { GameOptions::SetQualityHi(false); },
         [](const IPreferenceStore& s) { return s.GetInt("QualityHiDisabled") == 1; }},
        {"InvertEnabled", [] { GameOptions::SetInvert(true); },
         [](const IPreferenceStore& s) { return s.GetInt("InvertEnabled") == 1; }},
        {"Latitude", [] { GameOptions::SetLatitude(12.5f); },
         [](const IPreferenceStore& s) { return s.GetFloat("Latitude") == 12.5f; }},
        {"Longitude", [] { GameOptions::SetLongitude(-33.25f); },
         [](const IPreferenceStore& s) { return s.GetFloat("Longitude") == -33.25f; }},
        {"Skin_fang", [] { GameOptions::FishSkinSetOpen("fang"); },
         [](const IPreferenceStore& s) { return s.GetInt("Skin_fang") == 1; }},
        {"FoundAtlantis", [] { GameOptions::SetBool("FoundAtlantis", true); },
         [](const IPreferenceStore& s) { return s.GetInt("FoundAtlantis") == 1; }},
        {"OpenSysTime", [] { GameOptions::Init(); },
         [](const IPreferenceStore& s) { return s.GetString("OpenSysTime") == NowText; }},
    };
    for (const Write& w : writes) {
        w.Set();
        // Reopened after every write rather than once at the end, so a setter that left its write
        // to a later one would be caught.
        EXPECT_TRUE(w.Check(*Reopen())) << w.Key;
    }
}

TEST_F(ProfileOnDisk, TheOptionsRoundTripAndInvertDoesNot) {
    GameOptions::SetSound(false);
    GameOptions::SetVibrate(true);
    GameOptions::SetQualityHi(false);
    GameOptions::SetInvert(true);
    GameOptions::SetMission(23);
    // Reset clears the values in memory, so what Init gives afterwards can only come from the
    // reopened store.
    GameOptions::Reset();
    Preferences::Use(Reopen());
    GameOptions::Init();
    EXPECT_FALSE(GameOptions::Sound());
    EXPECT_TRUE(GameOptions::Vibrate());
    EXPECT_FALSE(GameOptions::QualityHi());
    EXPECT_FALSE(GameOptions::Invert());
    EXPECT_EQ(GameOptions::Mission(), 23);
    // The flag did reach the store as 1; it is Init that does not load it, so Invert starts out
    // false.
    EXPECT_EQ(Preferences::Store().GetInt("InvertEnabled"), 1);
}

TEST_F(Profile, StoredValuesAreClampedOnLoad) {
    struct Row {
        const char* Key;
        int Stored;
        int (*Read)();
        int Loaded;
    };
    // Stored values lie outside the allowed range, except uBonus, which sits exactly on its upper
    // limit and must stay. Planting them in the store goes round the setters.
    const Row rows[] = {
        {"Coins", 20000000, &GameOptions::Coins, 10000000},
        {"uPower", 150, &GameOptions::UPowerLevel, 100},
        {"uFish", -4, &GameOptions::UFishLevel, 0},
        {"uBonus", 100, &GameOptions::UBonusLevel, 100},
        {"HighFishScore", 2000000000, &GameOptions::HighFishScore, 1000000000},
        {"TravelDistance", -1, &GameOptions::TravelDistance, 0},
        {"SharksKill", 1000001, &GameOptions::SharksKill, 1000000},
        {"CrescentFish", 2000000, &GameOptions::CrescentFish, 1000000},
        {"AdventureScore", 1000001, &GameOptions::AdventureScore, 1000000},
        {"AdventureTime", 5000000, &GameOptions::AdventureTime, 1000000},
        {"Mission", 1000001, &GameOptions::Mission, 1000000},
        {"Boss", -2147483647 - 1, &GameOptions::Boss, 0},
        {"GoldLevel", 1000001, &GameOptions::GoldLevelNum, 1000000},
        {"NewUnlock", 101, &GameOptions::NewUnlock, 100},
    };
    for (const Row& r : rows) _store->SetInt(r.Key, r.Stored);
    LogCapture log;
    GameOptions::Init();
    for (const Row& r : rows) {
        EXPECT_EQ(r.Read(), r.Loaded) << r.Key;
    }
    // The logged level is the clamped 100 and not the stored 150.
    EXPECT_TRUE(log.Contains("<color=#FFA100>[settings]</color> uPower: 100"));
    // Load clamps what it reads; it does not rewrite the store.
    EXPECT_EQ(_store->GetInt("Coins"), 20000000);
}

TEST_F(Profile, DefaultsOfAnEmptyProfile) {
    // Planted to show that the flag is ignored on load, not merely absent.
    _store->SetInt("InvertEnabled", 1);
    LogCapture log;
    GameOptions::Init();
    // Position 0 means that the init line is the very first one logged.
    EXPECT_EQ(log.Find("[settings] init"), 0);
    EXPECT_EQ(GameOptions::Coins(), 0);
    EXPECT_EQ(GameOptions::FishSkin(), "shark");
    EXPECT_TRUE(GameOptions::Sound());
    EXPECT_TRUE(GameOptions::Vibrate());
    EXPECT_TRUE(GameOptions::QualityHi());
    EXPECT_FALSE(GameOptions::Invert());
    EXPECT_FALSE(GameOptions::LevelRetry());
    // The default position applies when neither coordinate is stored.
    EXPECT_EQ(GameOptions::Latitude(), -20.0f);
    EXPECT_EQ(GameOptions::Longitude(), 10.0f);
    EXPECT_EQ(GameOptions::AwayTime().count(), 0);
    // The default position is not written: only SaveGeo and the setters write it.
    EXPECT_FALSE(_store->HasKey("Latitude"));
    EXPECT_FALSE(_store->HasKey("Longitude"));
}

TEST_F(Profile, OneSavedCoordinateLoadsTheOtherAsZero) {
    _store->SetFloat("Latitude", 35.0f);
    // One stored coordinate is enough to drop the default pair: the missing one reads as 0, not as
    // the default 10.
    GameOptions::Init();
    EXPECT_EQ(GameOptions::Latitude(), 35.0f);
    EXPECT_EQ(GameOptions::Longitude(), 0.0f);

    _store->DeleteKey("Latitude");
    // A stored NaN is loaded as 0, which keeps it out of later arithmetic.
    _store->SetFloat("Longitude", std::numeric_limits<float>::quiet_NaN());
    GameOptions::Init();
    EXPECT_EQ(GameOptions::Latitude(), 0.0f);
    EXPECT_EQ(GameOptions::Longitude(), 0.0f);
}

TEST_F(Profile, LevelRetryAndTheOptionFlagsReadTheirStoredIntegers) {
    // A stored integer counts as set when it is above zero, so 10 and 50 are true and -3 is false.
    // Sound comes from a Disabled flag and is the opposite.
    const std::pair<int, bool> retry[] = {{0, false}, {1, true}, {10, true}, {50, true}, {-3, false}};
    for (auto [stored, expected] : retry) {
        _store->SetInt("LevelRetry", stored);
        _store->SetInt("SoundDisabled", stored);
        GameOptions::Init();
        EXPECT_EQ(GameOptions::LevelRetry(), expected) << stored;
        EXPECT_EQ(GameOptions::Sound(), !expected) << stored;
    }
}

TEST_F(Profile, RecordsOnlyRiseAndLogTheirNewValue) {
    struct Record {
        const char* Key;
        void (*Set)(int);
        int (*Get)();
        const char* Line;
    };
    // Line is the start of the expected log text, with the value appended directly. It is null for
    // CrescentFish, whose setter logs nothing.
    const Record records[] = {
        {"HighFishScore", &GameOptions::SetHighFishScore, &GameOptions::HighFishScore,
         "[settings] new high fish score:"},
        {"TravelDistance", &GameOptions::SetTravelDistance, &GameOptions::TravelDistance,
         "[settings] new high travel distance:"},
        {"SharksKill", &GameOptions::SetSharksKill, &GameOptions::SharksKill, "[settings] new Sharks Kill:"},
        {"AdventureScore", &GameOptions::SetAdventureScore, &GameOptions::AdventureScore,
         "[settings] new adventure score:"},
        {"AdventureTime", &GameOptions::SetAdventureTime, &GameOptions::AdventureTime,
         "[settings] new adventure time:"},
        {"CrescentFish", &GameOptions::SetCrescentFish, &GameOptions::CrescentFish, nullptr},
    };
    for (const Record& r : records) {
        SCOPED_TRACE(r.Key);
        LogCapture log;
        // 500 beats the starting 0, so this call sets the record that the lower value must not
        // replace.
        r.Set(500);
        EXPECT_EQ(r.Get(), 500);
        if (r.Line) {
            EXPECT_TRUE(log.Contains(std::string(r.Line) + "500"));
        } else {
            EXPECT_EQ(log.Lines().size(), 0u);
        }
        // A lower value is ignored entirely: not kept, not written, not logged.
        _store->SetInt(r.Key, 12345);
        log.Clear();
        r.Set(300);
        EXPECT_EQ(r.Get(), 500);
        EXPECT_EQ(_store->GetInt(r.Key), 12345);
        EXPECT_EQ(log.Lines().size(), 0u);
    }
}

TEST_F(Profile, MissionAndGoldLevelWriteOnlyOnChangeBossAlways) {
    GameOptions::SetMission(4);
    GameOptions::SetGoldLevelNum(2);
    GameOptions::SetBoss(1);
    // The store now disagrees with memory. A setter that compares with the value in memory and
    // finds no change leaves 99 in place; one that writes regardless replaces it.
    _store->SetInt("Mission", 99);
    _store->SetInt("GoldLevel", 99);
    _store->SetInt("Boss", 99);
    GameOptions::SetMission(4);
    GameOptions::SetGoldLevelNum(2);
    GameOptions::SetBoss(1);
    EXPECT_EQ(_store->GetInt("Mission"), 99);
    EXPECT_EQ(_store->GetInt("GoldLevel"), 99);
    EXPECT_EQ(_store->GetInt("Boss"), 1);
    GameOptions::SetMission(5);
    EXPECT_EQ(_store->GetInt("Mission"), 5);
}

TEST_F(Profile, MissionNumbering) {
    struct Row {
        int Mission;
        const char* Name;
        bool Boss, Open, First;
        const char* Creature;
    };
    // Missions count from 0 and their names from 1. Creatures change every ten missions: 25 is in
    // the third ten, hence squid, and is shown as Day 26. In these rows the sixth mission of a ten
    // is the open one and the tenth is the boss, whose name replaces the day. From 60 on there is
    // no creature.
    const Row rows[] = {
        {0, "Day 1", false, false, true, "stingray"},           {5, "Day 6", false, true, false, "stingray"},
        {9, "Boss fight", true, false, false, "stingray"},      {10, "Day 11", false, false, false, "turtle"},
        {19, "Boss fight", true, false, false, "turtle"},       {25, "Day 26", false, true, false, "squid"},
        {39, "Boss fight", true, false, false, "orca"},         {45, "Day 46", false, true, false, "whale"},
        {59, "Boss fight", true, false, false, "buterfly"},     {60, "Day 61", false, false, false, nullptr},
        {1000000, "Day 1000001", false, false, false, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Mission);
        GameOptions::SetMission(r.Mission);
        EXPECT_EQ(GameOptions::MissionName(), r.Name);
        EXPECT_EQ(GameOptions::LevelIsBoss(), r.Boss);
        EXPECT_EQ(GameOptions::LevelIsOpen(), r.Open);
        EXPECT_EQ(GameOptions::FirstMission(), r.First);
        // Split in two because building a std::string from a null pointer is undefined.
        if (r.Creature) {
            EXPECT_EQ(GameOptions::Open(), std::optional<std::string>(r.Creature));
        } else {
            EXPECT_FALSE(GameOptions::Open().has_value());
        }
    }
}

TEST_F(Profile, AwayTimeIsWrittenInTicksAndPaysWholeHours) {
    GameConfig::Init();
    // With no earlier start time in the store there is nothing to measure from, so the idle coins
    // are 0.
    GameOptions::Init();
    EXPECT_EQ(_store->GetString("OpenSysTime"), NowText);
    EXPECT_EQ(GameOptions::GetIdleCoins(), 0);

    struct Away {
        minutes Span;
        int Coins;
    };
    // Whole hours are paid at 400 each and capped at 24: 150 minutes count as 2 hours and give
    // 800, and 30 hours give 24 * 400 = 9600. The cap works from above only, so -5 hours give
    // -2000.
    const Away cases[] = {
        {minutes(59), 0}, {minutes(60), 400}, {minutes(150), 800}, {hours(30), 9600}, {hours(-5), -2000},
    };
    for (const Away& a : cases) {
        SCOPED_TRACE(a.Span.count());
        _clock->Set(Now);
        // The first Init stamps the start time, the second measures the distance to it. Both are
        // needed, since each Init replaces the stamp.
        GameOptions::Init();
        _clock->Advance(a.Span);
        GameOptions::Init();
        LogCapture log;
        EXPECT_EQ(GameOptions::GetIdleCoins(), a.Coins);
        // The type is named because std::min needs both arguments alike, and 24 is an int.
        const long long h = std::min<long long>(a.Span.count() / 60, 24);
        EXPECT_TRUE(log.Contains("[settings] IdleCoins:" + std::to_string(h) + " x 400"));
    }
}

TEST_F(Profile, IdleRateFallsBackWithoutTheTable) {
    GameOptions::Init();
    _clock->Advance(hours(2));
    GameOptions::Init();
    // Without GameConfig::Init the hourly rate is the fallback of 120, so two hours give 240.
    EXPECT_EQ(GameOptions::GetIdleCoins(), 240);
}

TEST_F(Profile, UnreadableOpenSysTimeMeansNoAwayTimeAndIsLoggedOnce) {
    GameConfig::Init();
    // Covers text that is not a number, a number with a blank inside, values beyond either end of
    // 64 bits, and the largest 64-bit value, which can be parsed but is still not accepted as a
    // moment.
    for (const char* bad :
         {"yesterday", "", "12 34", "99999999999999999999", "-9223372036854775809", "9223372036854775807"}) {
        SCOPED_TRACE(bad);
        _store->SetString("OpenSysTime", bad);
        LogCapture log;
        GameOptions::Init();
        EXPECT_EQ(log.Count("OpenSysTime"), 1);
        EXPECT_EQ(GameOptions::AwayTime().count(), 0);
        EXPECT_EQ(GameOptions::GetIdleCoins(), 0);
        // The bad text is replaced, so the next start measures normally and says nothing.
        EXPECT_EQ(_store->GetString("OpenSysTime"), NowText);
        log.Clear();
        // The clock has not moved, and the stamp written by the previous Init is readable, so
        // nothing is logged about it.
        GameOptions::Init();
        EXPECT_EQ(log.Count("OpenSysTime"), 0);
    }
}

TEST_F(Profile, OpenSysTimeReadsEveryKindOfMoment) {
    const std::int64_t then = BinaryDateTime::UtcTicks(Now - hours(3));
    const std::int64_t offsetTicks = 3600 * BinaryDateTime::TicksPerSecond;
    // Three spellings of the same moment, three hours before Now. The first two carry UTC ticks
    // and mark the kind in the top two bits. The third has no mark and is taken as local wall
    // time, so the hour of the zone is added here and must be taken off again on reading.
    const std::string texts[] = {
        BinaryDateTime::EncodeLocal(then),
        std::to_string(then | 0x4000000000000000LL),  // universal
        std::to_string(then + offsetTicks),           // plain local ticks of a +1 h zone
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        _store->SetString("OpenSysTime", text);
        GameOptions::Init();
        EXPECT_EQ(GameOptions::AwayTime(), duration_cast<GameOptions::Ticks>(hours(3)));
    }
}

TEST_F(Profile, SaveGeoSnapsToFiveDegreesHalvesToEven) {
    // The angle is divided by 5, rounded and multiplied back: 12.5 / 5 = 2.5 goes to 2 and gives
    // 10, while 17.5 / 5 = 3.5 goes to 4 and gives 20.
    const std::pair<float, float> cases[] = {{12.4f, 10.0f},   {12.5f, 10.0f},   {17.5f, 20.0f},
                                             {-12.5f, -10.0f}, {-17.6f, -20.0f}, {2.49f, 0.0f},
                                             {7.5f, 10.0f}};
    for (auto [in, out] : cases) {
        GameOptions::SetLatitude(in);
        GameOptions::SetLongitude(-in);
        // The setters keep the angle as given; SaveGeo snaps it both in memory and in the store.
        GameOptions::SaveGeo();
        EXPECT_EQ(GameOptions::Latitude(), out) << in;
        EXPECT_EQ(_store->GetFloat("Latitude"), out) << in;
        // Longitude was set to the negated input, so the mirrored result is expected; the special
        // case keeps the expected value from being -0.
        EXPECT_EQ(_store->GetFloat("Longitude"), out == 0.0f ? 0.0f : -out) << in;
    }
}

TEST_F(Profile, SkinsAndNewSkinProgress) {
    // The shark is open although the store has no key for it; other skins need a stored value, and
    // a stored 0 still means closed.
    EXPECT_TRUE(GameOptions::FishSkinIsOpen("shark"));
    EXPECT_FALSE(GameOptions::FishSkinIsOpen("hammerhead"));
    GameOptions::OpenHammerhead();
    EXPECT_TRUE(GameOptions::FishSkinIsOpen("hammerhead"));
    _store->SetInt("Skin_croco", 0);
    EXPECT_FALSE(GameOptions::FishSkinIsOpen("croco"));

    EXPECT_TRUE(GameOptions::NewUnlockHasSkin());
    GameOptions::FishSkinSetOpen("croco");
    GameOptions::FishSkinSetOpen("dyno");
    // One of the three, fang, is still closed. The hammerhead opened earlier makes no difference
    // to this answer.
    EXPECT_TRUE(GameOptions::NewUnlockHasSkin());
    GameOptions::FishSkinSetOpen("fang");
    EXPECT_FALSE(GameOptions::NewUnlockHasSkin());

    // The next step adds 25 and stops at 100, so 80 gives 100 and not 105.
    const std::pair<int, int> next[] = {{0, 25}, {50, 75}, {80, 100}, {100, 100}};
    for (auto [now, expected] : next) {
        GameOptions::SetNewUnlock(now);
        EXPECT_EQ(GameOptions::NewUnlockNext(), expected) << now;
    }
    GameOptions::SetNewUnlock(-10);
    EXPECT_EQ(GameOptions::NewUnlock(), 0);
    // The default of 7 shows that the 0 was really written and is not the answer for an absent
    // key.
    EXPECT_EQ(_store->GetInt("NewUnlock", 7), 0);
}

TEST_F(Profile, CoinsAreNotClampedUntilTheNextStart) {
    GameOptions::SetCoins(10000005);
    EXPECT_EQ(GameOptions::Coins(), 10000005);
    GameOptions::Init();
    EXPECT_EQ(GameOptions::Coins(), 10000000);
}

TEST_F(Profile, LinksToOtherPartsOfTheGame) {
    // Without a globe the distance is 0. With one, metres are cut to whole thousands, so 12999
    // gives 12, where rounding would give 13.
    EXPECT_EQ(GameOptions::LevelDistance(), 0);
    FixedGlobe globe;
    globe.Metres = 12999.0f;
    GameOptions::UseGlobe(&globe);
    EXPECT_EQ(GameOptions::LevelDistance(), 12);

    EXPECT_TRUE(GameOptions::NeedShowInterstitialAd());
    FixedPurchase purchase;
    GameOptions::UsePurchase(&purchase);
    EXPECT_TRUE(GameOptions::NeedShowInterstitialAd());
    // GameOptions keeps the pointer and asks again on each call, so the change counts at once.
    // With no purchase object set, ads are shown.
    purchase.Off = true;
    EXPECT_FALSE(GameOptions::NeedShowInterstitialAd());

    // A null animator must be accepted and do nothing.
    GameOptions::SetupTailAnimator(nullptr, true);
    RecordingTail tail;
    GameOptions::SetupTailAnimator(&tail, false);
    EXPECT_EQ(tail.Mode, TailDeltaTimeMode::Safe);
    EXPECT_TRUE(tail.Interpolate);
    EXPECT_TRUE(tail.Prewarm);
    EXPECT_EQ(tail.Rate, 0.0f);
    EXPECT_FALSE(tail.Limit);
    GameOptions::SetupTailAnimator(&tail, true);
    EXPECT_TRUE(tail.Limit);
    EXPECT_EQ(tail.Distance, 250.0f);
}

TEST_F(Profile, LevelPlaySecondsRoundsRealTimeSinceTheLevelBegan) {
    auto clock = std::make_unique<FixedClock>();
    FixedClock* c = clock.get();
    Time::UseClock(std::move(clock));
    c->Advance(10.0);
    // Set in seconds of the clock installed above, which stands at 10 by now.
    GameOptions::LevelStart = 4.0f;
    c->Advance(2.5);  // 12.5 - 4 = 8.5
    EXPECT_EQ(GameOptions::LevelPlaySeconds(), 8);
    c->Advance(1.0);  // 9.5
    // 9.5 goes to the even 10 just as 8.5 went to 8; cutting off the fraction would give 9 here,
    // and rounding halves up would give 9 above.
    EXPECT_EQ(GameOptions::LevelPlaySeconds(), 10);
}

TEST(ProfileStart, LevelCountersAndProfileStartValues) {
    // These are static and outlive a single level or test. They are moved away from their start
    // values first, so the checks show that Reset put them back.
    GameOptions::LevelCoinsScale = 3.0f;
    GameOptions::NewUnlockAdd = 10;
    GameOptions::SetUPowerLevel(9);
    GameOptions::SetSound(false);
    GameOptions::Reset();
    EXPECT_EQ(GameOptions::LevelCoinsScale, 1.0f);
    EXPECT_EQ(GameOptions::NewUnlockAdd, 25);
    EXPECT_EQ(GameOptions::UPowerLevel(), 0);
    EXPECT_TRUE(GameOptions::Sound());
    EXPECT_TRUE(GameOptions::Vibrate());
    EXPECT_TRUE(GameOptions::UseLevel());
}
