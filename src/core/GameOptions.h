#pragma once
// The player's profile and the counters of the level in play.
//
// The profile lives in the preference store. Init loads it once at start-up; every setter writes its
// value straight back, so the store is always current and nothing needs saving when the game is killed.
// Load clamps every integer to its limit, because the store is a file the player can edit.
//
// Level numbering: Mission is the 0-based index of the level played next; players see Mission + 1.
// Every tenth level (Mission mod 10 = 9) is a boss fight.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/NumberFormat.h"
#include "core/ProfileLinks.h"

namespace shark {

class GameOptions {
public:
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    // Level counters: live for one level, reset by the game core; never persisted.
    static inline bool Adventure = false;
    static inline float CameraSize = 0.0f;
    static inline int LevelTargetGroup = 0;
    static inline bool LevelAllFishIsGold = false;
    static inline bool LevelIsGold = false;
    static inline bool LevelRevived = false;
    static inline int LevelScore = 0;
    static inline int LevelSharks = 0;
    static inline int LevelHunters = 0;
    static inline int LevelFishes = 0;
    static inline float LevelCoins = 0.0f;
    static inline float LevelCoinsScale = 1.0f;
    static inline int LevelComboFishes = 0;
    static inline float LevelStart = 0.0f;
    static inline bool LevelBossEaten = false;
    static inline bool LevelKilledByHunter = false;
    // Step of the new-skin progress bar, in percent.
    static inline int NewUnlockAdd = 25;

    // Loads the profile and measures the time since the previous start.
    static void Init();

    // Stored integer clamped to 0 … limit (a missing key gives 0); logged.
    static int GetInt(const std::string& name, int limit);
    static bool GetBool(const std::string& name);
    static void SetBool(const std::string& name, bool value);

    static int Coins() { return _coins; }
    // Not clamped here: the limit applies when the profile is next loaded.
    static void SetCoins(int value);
    static std::string CoinsText() { return CoinsShortText(_coins); }

    static bool Sound() { return _sound; }
    static void SetSound(bool value);
    static bool Vibrate() { return _vibrate; }
    static void SetVibrate(bool value);
    static bool QualityHi() { return _qualityHi; }
    static void SetQualityHi(bool value);
    // Written, but deliberately never loaded: every start begins with normal steering.
    static bool Invert() { return _invert; }
    static void SetInvert(bool value);

    static int UPowerLevel() { return _uPower; }
    static void SetUPowerLevel(int value);
    static int UFishLevel() { return _uFish; }
    static void SetUFishLevel(int value);
    static int UBonusLevel() { return _uBonus; }
    static void SetUBonusLevel(int value);

    static const std::string& FishSkin() { return _fishSkin; }
    static void SetFishSkin(const std::string& value);

    // Records: a value below the current one is ignored. TravelDistance, SharksKill, AdventureScore and
    // AdventureTime are running totals (each level adds its amount); HighFishScore is a best value.
    static int HighFishScore() { return _highFishScore; }
    static void SetHighFishScore(int value);
    static int TravelDistance() { return _travelDistance; }
    static void SetTravelDistance(int value);
    static int SharksKill() { return _sharksKill; }
    static void SetSharksKill(int value);
    static int CrescentFish() { return _crescentFish; }
    static void SetCrescentFish(int value);
    static int AdventureScore() { return _adventureScore; }
    static void SetAdventureScore(int value);
    static int AdventureTime() { return _adventureTime; }
    static void SetAdventureTime(int value);

    static int Mission() { return _mission; }
    static void SetMission(int value);
    // Gold bonus levels started so far.
    static int GoldLevelNum() { return _goldLevel; }
    static void SetGoldLevelNum(int value);
    static bool LevelRetry() { return _levelRetry; }
    static void SetLevelRetry(bool value);
    static int Boss() { return _boss; }
    static void SetBoss(int value);

    // Where the next level starts on the globe, in degrees.
    static float Latitude() { return _latitude; }
    static void SetLatitude(float value);
    static float Longitude() { return _longitude; }
    static void SetLongitude(float value);
    // Snaps the position to the 5-degree grid and writes it, so levels start on a small set of places.
    static void SaveGeo();

    // New-skin progress in percent, 0 … 100.
    static int NewUnlock() { return _newUnlock; }
    static void SetNewUnlock(int value);
    static int NewUnlockNext();
    // False once every skin the progress bar can give is owned.
    static bool NewUnlockHasSkin();

    static bool FirstMission() { return _mission == 0; }
    static bool LevelIsBoss() { return _mission % 10 == 9; }
    // The level after which the end screen previews the group's new sea creature.
    static bool LevelIsOpen() { return _mission % 10 == 5; }
    static std::string MissionName();
    // The sea creature the current group of ten levels brings into the world; none from level 61 on.
    static std::optional<std::string> Open();
    // Fish target of a generated level.
    static int GetLevelNeedValue(int level);

    static float Area();
    static bool UseLevel() { return true; }
    // Whole kilometres the shark travelled this level.
    static int LevelDistance();
    static int LevelPlaySeconds();
    static float TailUpdateRate() { return 0.0f; }

    static bool FishSkinIsOpen(const std::string& id);
    static void FishSkinSetOpen(const std::string& id);
    // Pays `price` and owns the skin in one write, so a game killed right then has done both or neither.
    static void FishSkinBuy(const std::string& id, int price);
    static void OpenHammerhead() { FishSkinSetOpen("hammerhead"); }

    // Time between the previous start and this one (negative when the clock went backwards).
    static Ticks AwayTime() { return _openSysTimeDifference; }
    // Coins for the whole hours away, at most a day's worth.
    static int GetIdleCoins();

    static bool NeedShowInterstitialAd();

    static std::string CoinsShortText(int num) { return CoinsShortText(num, NumberFormat::Current()); }
    static std::string CoinsShortText(int num, const NumberFormat& format);

    // Missing tail animators are skipped.
    static void SetupTailAnimator(ITailAnimator* tailAnimator, bool useMaxDistance);

    // Upgrade curves. A level L of an upgrade costs UxPrice(L); buying goes from L - 1 to L.
    static int UPowerPrice(int level);
    static int UPowerValue(int level);
    static int UPowerCurrent() { return UPowerValue(_uPower); }
    static int UFishPrice(int level);
    static int UFishInTank(int level);
    static int UBonusPrice(int level);
    static int UBonusValue(int level);
    // Coin multiplier of gold fish: 1.0 at level 0.
    static float UBonusCurrent() { return static_cast<float>(UBonusValue(_uBonus)) / 100.0f; }
    // Price of the next coin-bought skin: needOpen of totalOpen such skins are still locked.
    static int FishSkinOpenPrice(int needOpen, int totalOpen);

    // Parts of the game the profile reads from; not owned; null = that part is absent.
    static void UseGlobe(const IGlobeTravel* globe) { _globe = globe; }
    static void UsePurchase(const IPurchaseState* purchase) { _purchase = purchase; }

    static void Reset();

private:
    static void SetRecord(int& field, const char* key, int value, const char* logText);

    static inline int _coins = 0;
    static inline float _latitude = -20.0f;
    static inline float _longitude = 10.0f;
    static inline bool _sound = true;
    static inline bool _vibrate = true;
    static inline bool _invert = false;
    static inline int _uPower = 0;
    static inline int _uFish = 0;
    static inline int _uBonus = 0;
    static inline std::string _fishSkin = "shark";
    static inline int _highFishScore = 0;
    static inline int _travelDistance = 0;
    static inline int _adventureScore = 0;
    static inline int _adventureTime = 0;
    static inline int _mission = 0;
    static inline Ticks _openSysTimeDifference{0};
    static inline int _boss = 0;
    static inline bool _levelRetry = false;
    static inline int _goldLevel = 0;
    static inline bool _qualityHi = true;
    static inline int _sharksKill = 0;
    static inline int _crescentFish = 0;
    static inline int _newUnlock = 0;

    static inline const IGlobeTravel* _globe = nullptr;
    static inline const IPurchaseState* _purchase = nullptr;
};

}  // namespace shark
