/*
 * Keeps the player's saved progress and options in static fields backed by the preference store,
 * and works out prices, goals, idle coins and short number texts from them. Init copies the store
 * into the fields, and from then on the setters here change field and store together. Init has to
 * come before the record setters, because they compare against the loaded field and not against
 * the store. Which skins are open is the exception: it has no field and is read from the store
 * each time. The upgrade formulas share one curve whose coefficients come from GameConfig, so its
 * table should be filled before they are asked.
 */
#include "core/GameOptions.h"

#include <algorithm>
#include <cmath>

#include "core/BinaryDateTime.h"
#include "core/GameConfig.h"
#include "core/GameSounds.h"
#include "core/Rounding.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Statics.h"
#include "platform/Time.h"

namespace shark {

namespace {
Statics::Registrar reg("GameOptions", &GameOptions::Reset);

// These strings name the entries of existing profiles. Renaming one makes the saved value read as
// missing, so the player would start that item again from its default.
constexpr const char* KeyCoins = "Coins";
constexpr const char* KeyUPower = "uPower";
constexpr const char* KeyUFish = "uFish";
constexpr const char* KeyUBonus = "uBonus";
constexpr const char* KeyFishSkin = "FishSkin";
constexpr const char* KeyHighFishScore = "HighFishScore";
constexpr const char* KeyTravelDistance = "TravelDistance";
constexpr const char* KeySharksKill = "SharksKill";
constexpr const char* KeyCrescentFish = "CrescentFish";
constexpr const char* KeyAdventureScore = "AdventureScore";
constexpr const char* KeyAdventureTime = "AdventureTime";
constexpr const char* KeyMission = "Mission";
constexpr const char* KeyBoss = "Boss";
constexpr const char* KeyLevelRetry = "LevelRetry";
constexpr const char* KeyGoldLevel = "GoldLevel";
constexpr const char* KeyNewUnlock = "NewUnlock";
// Sound, vibration and quality are saved as "disabled", the inverse of their fields: a stored 0
// means on and 1 means off. Both Init and the setters have to keep that inversion.
constexpr const char* KeySoundDisabled = "SoundDisabled";
constexpr const char* KeyVibrateDisabled = "VibrateDisabled";
constexpr const char* KeyQualityHiDisabled = "QualityHiDisabled";
constexpr const char* KeyInvertEnabled = "InvertEnabled";
constexpr const char* KeyLatitude = "Latitude";
constexpr const char* KeyLongitude = "Longitude";
constexpr const char* KeyOpenSysTime = "OpenSysTime";
constexpr const char* SkinPrefix = "Skin_";

// Upper bounds applied when Init reads the profile, not when coins or records are set. Coins set
// to 12000000 stay so for the run and load as 10000000 next time.
constexpr int CoinsLimit = 10000000;
constexpr int UpgradeLimit = 100;
constexpr int BigRecordLimit = 1000000000;
constexpr int RecordLimit = 1000000;
constexpr int RetryLimit = 10;
constexpr int PercentLimit = 100;
constexpr int IdleHoursCap = 24;
constexpr float MaxTailDistance = 250.0f;

IPreferenceStore& Store() {
    return Preferences::Store();
}

// A hand-edited profile may hold NaN or infinity; those read like a missing value.
float ReadFloat(const char* key) {
    const float v = Store().GetFloat(key, 0.0f);
    return std::isfinite(v) ? v : 0.0f;
}

// a + L^b × c in double, for every upgrade curve.
double Curve(double a, int level, double b, double c) {
    // With a positive exponent, level 0 gives exactly a. A negative level with a fractional
    // exponent gives NaN, which is why GetLevelNeedValue raises its level to 0 first.
    return a + std::pow(static_cast<double>(level), b) * c;
}

// "0.#" / "0.##" then the suffix: num / divisor with the last decimal rounded half away from zero and
// trailing zero decimals dropped.
std::string Scaled(long long num, long long divisor, int decimals, const NumberFormat& format, char suffix) {
    // Works in whole units of the last decimal, so no floating-point error can show in the text.
    // Expects a non-negative num and a divisor that is a multiple of decimalScale. For 1234567
    // with divisor 1000000 and two decimals, unit is 10000, units is 123, and the text is "1.23M".
    const long long decimalScale = decimals == 1 ? 10 : 100;
    const long long unit = divisor / decimalScale;
    // Adding half a unit turns the truncating division into rounding; 12345 in units of 10 becomes
    // 1235, not 1234.
    const long long units = (num + unit / 2) / unit;
    const long long whole = units / decimalScale;
    long long frac = units % decimalScale;
    std::string text = std::to_string(whole);
    if (frac != 0) {
        std::string digits = std::to_string(frac);
        // Puts back the leading zeros that to_string drops. For 12050 in thousands with two
        // decimals frac is 5, which must read "05" to give "12.05k" and not "12.5k".
        digits.insert(0, static_cast<std::size_t>(decimals) - digits.size(), '0');
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        text += format.DecimalSeparator + digits;
    }
    text += suffix;
    return text;
}
}  // namespace

// Loads every field from the store and measures the time since the previous Init. The only thing
// it writes is the new OpenSysTime, so values clamped on loading stay unclamped in the store until
// a setter replaces them.
void GameOptions::Init() {
    Log::Info("[settings] init");
    IPreferenceStore& s = Store();

    _sound = s.GetInt(KeySoundDisabled) < 1;
    _vibrate = s.GetInt(KeyVibrateDisabled) < 1;
    _qualityHi = s.GetInt(KeyQualityHiDisabled) < 1;
    _invert = false;

    _coins = GetInt(KeyCoins, CoinsLimit);

    // One saved coordinate without the other still counts as a saved position: the missing one is 0.
    if (s.HasKey(KeyLatitude) || s.HasKey(KeyLongitude)) {
        _latitude = ReadFloat(KeyLatitude);
        _longitude = ReadFloat(KeyLongitude);
    } else {
        _latitude = -20.0f;
        _longitude = 10.0f;
    }

    _uPower = GetInt(KeyUPower, UpgradeLimit);
    _uFish = GetInt(KeyUFish, UpgradeLimit);
    _uBonus = GetInt(KeyUBonus, UpgradeLimit);
    _fishSkin = s.GetString(KeyFishSkin, "shark");
    _highFishScore = GetInt(KeyHighFishScore, BigRecordLimit);
    _travelDistance = GetInt(KeyTravelDistance, BigRecordLimit);
    _sharksKill = GetInt(KeySharksKill, RecordLimit);
    _crescentFish = GetInt(KeyCrescentFish, RecordLimit);
    _adventureScore = GetInt(KeyAdventureScore, RecordLimit);
    _adventureTime = GetInt(KeyAdventureTime, RecordLimit);
    _mission = GetInt(KeyMission, RecordLimit);
    _boss = GetInt(KeyBoss, RecordLimit);
    _goldLevel = GetInt(KeyGoldLevel, RecordLimit);
    _levelRetry = GetInt(KeyLevelRetry, RetryLimit) > 0;

    // Both moments as the device's local time with today's offset, so the span is the real time between.
    const std::int64_t nowTicks = BinaryDateTime::UtcTicks(Device::UtcNow());
    // Zero first, so a profile without the key, or with unreadable text, ends up with no away
    // time.
    _openSysTimeDifference = Ticks{0};
    if (s.HasKey(KeyOpenSysTime)) {
        const std::string text = s.GetString(KeyOpenSysTime, "");
        if (auto then = BinaryDateTime::DecodeUtcTicks(text, Device::WallClock().UtcOffsetSeconds())) {
            _openSysTimeDifference = Ticks{nowTicks - *then};
        } else {
            // Only an edited or damaged profile gets here; no idle coins rather than a guess. Logged once
            // because the text is replaced below.
            Log::Warning(Str("[settings] OpenSysTime \"", text, "\" is not a moment; no away time"));
        }
    }

    _newUnlock = GetInt(KeyNewUnlock, PercentLimit);

    // Has to come after the old moment is read above; written earlier, it would make every away
    // time zero.
    s.SetString(KeyOpenSysTime, BinaryDateTime::EncodeLocal(nowTicks));
}

// Brings the stored number into 0 … limit: with a limit of 100, 250 reads as 100 and -3 as 0. A
// negative limit is raised to 0 because std::clamp is undefined when its upper bound is below the
// lower one.
int GameOptions::GetInt(const std::string& name, int limit) {
    const int value = std::clamp(Store().GetInt(name, 0), 0, std::max(limit, 0));
    Log::Info(Str("<color=#FFA100>[settings]</color> ", name, ": ", value));
    return value;
}

// A missing entry reads as false, and any positive number as true.
bool GameOptions::GetBool(const std::string& name) {
    return Store().GetInt(name, 0) > 0;
}

void GameOptions::SetBool(const std::string& name, bool value) {
    Store().SetInt(name, value ? 1 : 0);
}

void GameOptions::SetCoins(int value) {
    _coins = value;
    Store().SetInt(KeyCoins, value);
}

void GameOptions::SetSound(bool value) {
    // Compared before the field is overwritten. The notification goes out last, after field and
    // store hold the new value, so whatever reads the option in response sees the new state.
    // Setting the same value again still writes the store but notifies nobody.
    const bool changed = value != _sound;
    _sound = value;
    Store().SetInt(KeySoundDisabled, value ? 0 : 1);
    // Effects and music follow the switch at once, whichever screen flipped it.
    if (changed) GameSounds::OnSoundOption(value);
}

void GameOptions::SetVibrate(bool value) {
    _vibrate = value;
    Store().SetInt(KeyVibrateDisabled, value ? 0 : 1);
}

void GameOptions::SetQualityHi(bool value) {
    _qualityHi = value;
    Store().SetInt(KeyQualityHiDisabled, value ? 0 : 1);
}

void GameOptions::SetInvert(bool value) {
    _invert = value;
    Store().SetInt(KeyInvertEnabled, value ? 1 : 0);
}

void GameOptions::SetUPowerLevel(int value) {
    _uPower = value;
    Store().SetInt(KeyUPower, value);
}

void GameOptions::SetUFishLevel(int value) {
    _uFish = value;
    Store().SetInt(KeyUFish, value);
}

void GameOptions::SetUBonusLevel(int value) {
    _uBonus = value;
    Store().SetInt(KeyUBonus, value);
}

void GameOptions::SetFishSkin(const std::string& value) {
    _fishSkin = value;
    Store().SetString(KeyFishSkin, value);
}

// Records only go up: with 40 held, 39 is dropped and 55 replaces it. An equal value passes and is
// written again. A null logText keeps the change out of the log.
void GameOptions::SetRecord(int& field, const char* key, int value, const char* logText) {
    if (value < field) return;
    field = value;
    Store().SetInt(key, value);
    if (logText) Log::Info(Str(logText, value));
}

void GameOptions::SetHighFishScore(int value) {
    SetRecord(_highFishScore, KeyHighFishScore, value, "[settings] new high fish score:");
}

void GameOptions::SetTravelDistance(int value) {
    SetRecord(_travelDistance, KeyTravelDistance, value, "[settings] new high travel distance:");
}

void GameOptions::SetSharksKill(int value) {
    SetRecord(_sharksKill, KeySharksKill, value, "[settings] new Sharks Kill:");
}

void GameOptions::SetCrescentFish(int value) {
    SetRecord(_crescentFish, KeyCrescentFish, value, nullptr);
}

void GameOptions::SetAdventureScore(int value) {
    SetRecord(_adventureScore, KeyAdventureScore, value, "[settings] new adventure score:");
}

void GameOptions::SetAdventureTime(int value) {
    SetRecord(_adventureTime, KeyAdventureTime, value, "[settings] new adventure time:");
}

// Unlike a record, the mission may also go down; only an unchanged value skips the write.
void GameOptions::SetMission(int value) {
    if (value == _mission) return;
    _mission = value;
    Store().SetInt(KeyMission, value);
}

void GameOptions::SetGoldLevelNum(int value) {
    if (value == _goldLevel) return;
    _goldLevel = value;
    Store().SetInt(KeyGoldLevel, value);
}

void GameOptions::SetLevelRetry(bool value) {
    _levelRetry = value;
    Store().SetInt(KeyLevelRetry, value ? 1 : 0);
}

void GameOptions::SetBoss(int value) {
    _boss = value;
    Store().SetInt(KeyBoss, value);
}

void GameOptions::SetLatitude(float value) {
    _latitude = value;
    Store().SetFloat(KeyLatitude, value);
}

void GameOptions::SetLongitude(float value) {
    _longitude = value;
    Store().SetFloat(KeyLongitude, value);
}

// Snaps the position to multiples of 5 and saves it. A latitude of 12.5 is 2.5 steps, which goes
// to the even 2 and gives 10, while 17.5 is 3.5 steps and gives 20.
void GameOptions::SaveGeo() {
    // Divided in single precision, as the position is kept, so a coordinate that is exactly halfway in
    // float terms goes to the even step.
    SetLatitude(static_cast<float>(RoundHalfEven(_latitude / 5.0f) * 5.0));
    SetLongitude(static_cast<float>(RoundHalfEven(_longitude / 5.0f) * 5.0));
}

// Clamped before it is kept, so field and store agree on a value within 0 … 100.
void GameOptions::SetNewUnlock(int value) {
    _newUnlock = std::clamp(value, 0, PercentLimit);
    Store().SetInt(KeyNewUnlock, _newUnlock);
}

// Only previews the next value; nothing is stored. With a step of 25, 50 gives 75 and 90 stops at
// 100.
int GameOptions::NewUnlockNext() {
    return std::min(_newUnlock + NewUnlockAdd, PercentLimit);
}

// True while at least one of these three skins is still closed.
bool GameOptions::NewUnlockHasSkin() {
    return !(FishSkinIsOpen("croco") && FishSkinIsOpen("dyno") && FishSkinIsOpen("fang"));
}

// The mission is counted from 0 and shown from 1, so mission 0 is "Day 1". Widened before adding
// so the largest int cannot overflow.
std::string GameOptions::MissionName() {
    if (LevelIsBoss()) return "Boss fight";
    return "Day " + std::to_string(static_cast<long long>(_mission) + 1);
}

// Each test relies on the earlier ones having returned, so the bounds must stay in rising order.
// Mission 9 gives "stingray", 10 gives "turtle", and from 60 on there is nothing.
std::optional<std::string> GameOptions::Open() {
    if (_mission < 10) return "stingray";
    if (_mission < 20) return "turtle";
    if (_mission < 30) return "squid";
    if (_mission < 40) return "orca";
    if (_mission < 50) return "whale";
    if (_mission < 60) return "buterfly";
    return std::nullopt;
}

// The goal is always a multiple of 5. With the fallback coefficients, level 10 gives about 629.2,
// cut to 629, then 125.8 steps rounded to 126, so 630.
int GameOptions::GetLevelNeedValue(int level) {
    const double a = GameConfig::DoubleValue(GameConfig::c_levels_fish_a, 600);
    const double b = GameConfig::DoubleValue(GameConfig::c_levels_fish_b, 0.62);
    const double c = GameConfig::DoubleValue(GameConfig::c_levels_fish_c, 7);
    // Below level 0 the fractional power has no value; such a level plays like the first one.
    const double v = Curve(a, std::max(level, 0), b, c);
    // A curve that overflows or has no value counts as 0, since converting it to an int would be
    // undefined.
    const double n = std::isfinite(v) ? std::trunc(v) : 0.0;
    return 5 * RoundToInt(n / 5.0);
}

float GameOptions::Area() {
    return GameConfig::FloatValue(GameConfig::c_map_area, 500.0f);
}

// Whole thousands of the globe's travel distance, rounded down: 2999 gives 2. Without a globe the
// distance is 0.
int GameOptions::LevelDistance() {
    if (!_globe) return 0;
    return static_cast<int>(std::floor(_globe->TravelDistance() / 1000.0f));
}

// LevelStart must be a reading of this same clock, or the difference means nothing.
int GameOptions::LevelPlaySeconds() {
    return RoundToInt(Time::RealtimeSinceStartup() - LevelStart);
}

// "shark" is open without any saved entry, which suits its role as the default skin in Init.
bool GameOptions::FishSkinIsOpen(const std::string& id) {
    return id == "shark" || Store().GetInt(SkinPrefix + id, 0) > 0;
}

void GameOptions::FishSkinSetOpen(const std::string& id) {
    Store().SetInt(SkinPrefix + id, 1);
}

// Balance and skin go to the store in one call, so they are handed over together. The price is not
// compared with the balance here; the caller must have done that.
void GameOptions::FishSkinBuy(const std::string& id, int price) {
    _coins -= price;
    Store().SetInts({{KeyCoins, _coins}, {SkinPrefix + id, 1}});
}

// Only whole hours count, up to 24. At a rate of 120, 2 h 59 min gives 240 and three days give
// 2880. Nothing is credited or used up here: until the next Init, each call gives the same hours
// again, so the caller must pay out once.
int GameOptions::GetIdleCoins() {
    const std::int64_t hours =
        std::min<std::int64_t>(_openSysTimeDifference.count() / BinaryDateTime::TicksPerHour, IdleHoursCap);
    const int rate = GameConfig::IntValue(GameConfig::c_idle_coins_hour, 120);
    Log::Info(Str("[settings] IdleCoins:", hours, " x ", rate));
    return RoundToInt(static_cast<double>(hours) * rate);
}

// Without a purchase service the ads are shown.
bool GameOptions::NeedShowInterstitialAd() {
    return !(_purchase && _purchase->AdsDisabled());
}

// The tests run from the largest bound down, and the number of decimals changes by range to keep
// the text short: 1234 is "1.2k", 12345 "12.35k", 123456 "123.5k" with a point as separator.
// Anything below 1000, negatives included, goes to the format's own grouping.
std::string GameOptions::CoinsShortText(int num, const NumberFormat& format) {
    const long long n = num;
    if (n >= 100000000) return Scaled(n, 1000000, 1, format, 'M');
    if (n >= 1000000) return Scaled(n, 1000000, 2, format, 'M');
    if (n >= 100000) return Scaled(n, 1000, 1, format, 'k');
    if (n >= 10000) return Scaled(n, 1000, 2, format, 'k');
    if (n >= 1000) return Scaled(n, 1000, 1, format, 'k');
    return format.Group(n);
}

// With useMaxDistance false the animator keeps whatever distance limit it already had; it is not
// switched off.
void GameOptions::SetupTailAnimator(ITailAnimator* tailAnimator, bool useMaxDistance) {
    if (!tailAnimator) return;
    tailAnimator->SetDeltaTimeMode(TailDeltaTimeMode::Safe);
    tailAnimator->SetInterpolateRate(true);
    tailAnimator->SetPrewarm(true);
    tailAnimator->SetUpdateRate(TailUpdateRate());
    if (useMaxDistance) tailAnimator->SetMaxDistanceLimit(true, MaxTailDistance);
}

// This curve has no configurable base, so level 0 costs 0. With the fallback coefficients level 10
// costs 256.
int GameOptions::UPowerPrice(int level) {
    return RoundToInt(Curve(0.0, level, GameConfig::DoubleValue(GameConfig::c_power_price_b, 1.61),
                            GameConfig::DoubleValue(GameConfig::c_power_price_c, 6.28)));
}

// With the fallback coefficients, level 0 gives 50 and level 10 gives 73.
int GameOptions::UPowerValue(int level) {
    return RoundToInt(Curve(GameConfig::DoubleValue(GameConfig::c_power_value_a, 50), level,
                            GameConfig::DoubleValue(GameConfig::c_power_value_b, 1.21),
                            GameConfig::DoubleValue(GameConfig::c_power_value_c, 1.42)));
}

int GameOptions::UFishPrice(int level) {
    return RoundToInt(Curve(GameConfig::DoubleValue(GameConfig::c_fish_price_a, 0), level,
                            GameConfig::DoubleValue(GameConfig::c_fish_price_b, 1.72),
                            GameConfig::DoubleValue(GameConfig::c_fish_price_c, 4.51)));
}

// With the fallback coefficients, level 0 gives 400 and level 10 gives 565.
int GameOptions::UFishInTank(int level) {
    return RoundToInt(Curve(GameConfig::DoubleValue(GameConfig::c_fish_tank_a, 400), level,
                            GameConfig::DoubleValue(GameConfig::c_fish_tank_b, 1.72),
                            GameConfig::DoubleValue(GameConfig::c_fish_tank_c, 3.14)));
}

int GameOptions::UBonusPrice(int level) {
    return RoundToInt(Curve(GameConfig::DoubleValue(GameConfig::c_bonus_price_a, 0), level,
                            GameConfig::DoubleValue(GameConfig::c_bonus_price_b, 1.8),
                            GameConfig::DoubleValue(GameConfig::c_bonus_price_c, 4.2)));
}

int GameOptions::UBonusValue(int level) {
    return RoundToInt(Curve(GameConfig::DoubleValue(GameConfig::c_bonus_value_a, 100), level,
                            GameConfig::DoubleValue(GameConfig::c_bonus_value_b, 1.23),
                            GameConfig::DoubleValue(GameConfig::c_bonus_value_c, 3.14)));
}

// The price is the base plus whole steps of 500. With the fallback coefficients and owned at 2,
// 2^1.3 × 1500 / 500 is about 7.39, rounded to 7 steps, so 4500; at 0 it is the base of 1000.
int GameOptions::FishSkinOpenPrice(int needOpen, int totalOpen) {
    const double a = GameConfig::DoubleValue(GameConfig::c_skin_price_a, 1000);
    const double b = GameConfig::DoubleValue(GameConfig::c_skin_price_b, 1.3);
    const double c = GameConfig::DoubleValue(GameConfig::c_skin_price_c, 1500);
    // One less than the skins owned; -1 with none owned, which a whole exponent squares to 1.
    const double owned = static_cast<double>(totalOpen) - needOpen - 1;
    double steps = RoundHalfEven(std::pow(owned, b) * c / 500.0);
    // A fractional exponent has no value for the -1 of "none owned"; price that like the first skin.
    if (!std::isfinite(steps)) steps = 0.0;
    return RoundToInt(a + 500.0 * steps);
}

// Assigns the fields directly because the setters would write these defaults over the saved
// profile. The store stays untouched, so a later Init brings the saved values back.
void GameOptions::Reset() {
    Adventure = false;
    CameraSize = 0.0f;
    LevelTargetGroup = 0;
    LevelAllFishIsGold = false;
    LevelIsGold = false;
    LevelRevived = false;
    LevelScore = 0;
    LevelSharks = 0;
    LevelHunters = 0;
    LevelFishes = 0;
    LevelCoins = 0.0f;
    LevelCoinsScale = 1.0f;
    LevelComboFishes = 0;
    LevelStart = 0.0f;
    LevelBossEaten = false;
    LevelKilledByHunter = false;
    NewUnlockAdd = 25;

    _coins = 0;
    _latitude = -20.0f;
    _longitude = 10.0f;
    _sound = true;
    _vibrate = true;
    _invert = false;
    _uPower = 0;
    _uFish = 0;
    _uBonus = 0;
    _fishSkin = "shark";
    _highFishScore = 0;
    _travelDistance = 0;
    _adventureScore = 0;
    _adventureTime = 0;
    _mission = 0;
    _openSysTimeDifference = Ticks{0};
    _boss = 0;
    _levelRetry = false;
    _goldLevel = 0;
    _qualityHi = true;
    _sharksKill = 0;
    _crescentFish = 0;
    _newUnlock = 0;
    _globe = nullptr;
    _purchase = nullptr;
}

}  // namespace shark
