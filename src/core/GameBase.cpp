/*
 * Runs the level cycle by switching the player's shark, the touch controls and the Pause flag, and
 * books each fish the shark eats. InitGameBase has to come first; then DoStartGame clears the
 * level values and opens play, DoEndGame closes it and tells the listeners, and DoBackToMenu
 * clears the values again. An eaten fish passes through the tally, coins, flash and mission to the
 * listeners and ends in a haptic pulse.
 */
#include "core/GameBase.h"

#include <cmath>

#include "core/AdsLink.h"
#include "core/AfterLevelLink.h"
#include "core/AnalyticsLink.h"
#include "core/BoostersLink.h"
#include "core/BossLink.h"
#include "core/FishTypes.h"
#include "core/GameAccessibility.h"
#include "core/GameColors.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "core/GamePlatform.h"
#include "core/GamePurchase.h"
#include "core/GlobeLink.h"
#include "core/LevelTally.h"
#include "core/MissionsLink.h"
#include "core/PlayerSharkLink.h"
#include "core/ScreenFlowLink.h"
#include "core/TouchControlsLink.h"
#include "platform/Device.h"
#include "platform/Haptics.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/Time.h"

namespace shark {

namespace {
Statics::Registrar reg("GameBase", &GameBase::Reset);

constexpr float GoldFishCoins = 50.0f;
// Paid on top for every fish type outside adventure mode while the level or all fish are gold.
// With scale 2 and bonus 1.5, a gold fish brings 2 × 50 × 1.5 = 150, plus 2 × 5 × 1.5 = 15 here,
// 165 in all.
constexpr float GoldLevelFishCoins = 5.0f;

void SetTouchControls(bool enabled) {
    if (ITouchControls* touch = TouchControlsLink::Get()) touch->SetTouchControlsEnabled(enabled);
}

void IncMission(const char* key) {
    if (IMissions* missions = MissionsLink::Get()) missions->IncValue(key, 1);
}

void FlashShark(const glm::vec4& color) {
    // A colour flash at every fish is the flicker a player who asked for less flashing means.
    if (GameAccessibility::ReduceMotion()) return;
    if (IPlayerShark* shark = PlayerSharkLink::Get()) shark->FlashColor(color, GameBase::EatFlashSeconds);
}

// The fish kind whose fish the current mission counts, drawn in its own colour.
int TargetGroupOf(const std::string& ename) {
    // Missions that count other things give 0, which GameColors reads as no target, so no fish is
    // highlighted.
    if (ename == IMissions::KeyEel) return FishType::Eel;
    if (ename == IMissions::KeyPuffer) return FishType::Puffer;
    if (ename == IMissions::KeyCresc) return FishType::Crescent;
    if (ename == IMissions::KeyFlounder) return FishType::Flounder;
    return 0;
}
}  // namespace

void GameBase::Init() {
    Log::Info(Str("[game] init:", Application::Version(), "/", Application::EngineVersion(),
                  " id: ", Application::Identifier()));
    Application::SetTargetFrameRate(TargetFrameRate);
}

void GameBase::InitGameBase() {
    // Nothing may move before the menu is set up.
    if (IPlayerShark* shark = PlayerSharkLink::Get()) shark->SetControllerEnabled(false);
    if (IAnalytics* analytics = AnalyticsLink::Get()) analytics->Init();
    // The tuning values come before the profile and the missions, which read them.
    GameConfig::Init();
    GamePlatform::Init();
    GamePurchase::Init();
    GameOptions::Init();
    GameAccessibility::Init();
    if (IAds* ads = AdsLink::Get()) ads->Init();
    // Sets only the fixed boss and target tints; the theme colours stay zero until the first
    // SetTheme.
    GameColors::Init();
    if (IMissions* missions = MissionsLink::Get()) missions->Init();
}

void GameBase::DoShowMenu() {
    Pause = true;
    if (IPlayerShark* shark = PlayerSharkLink::Get()) {
        shark->SetControllerEnabled(false);
        shark->SetBridgeEnabled(false);
    }
    SetTouchControls(false);
}

void GameBase::ResetGameValues() {
    // The level values boosters change end with the level, whether or not any booster ran.
    LevelTally::SetAllFishGold(false);
    if (IBoosters* boosters = BoostersLink::Get()) boosters->ResetBoosters();

    GameOptions::LevelRevived = false;
    LevelTally::Reset();
    GameOptions::LevelStart = static_cast<float>(Time::RealtimeSinceStartup());

    IMissions* missions = MissionsLink::Get();
    if (missions) missions->StartLevel();
    if (IGlobe* globe = GlobeLink::Get()) globe->ResetTravel();

    // With the variant off, the group keeps its old value; GameColors tests the same switch before
    // it uses the group, so a leftover never shows.
    if (GameConfig::ABImpoveColor())
        GameOptions::LevelTargetGroup = TargetGroupOf(missions ? missions->CurrentEname() : "");
}

// Pause drops only after the shark, a possible boss and the controls are ready, so nothing that
// checks the flag moves in a half-prepared level.
void GameBase::DoStartGame() {
    ResetGameValues();
    if (IPlayerShark* shark = PlayerSharkLink::Get()) {
        shark->ResetShark();
        shark->SetBridgeEnabled(true);
        shark->SetControllerEnabled(true);
    }
    // Before the controls come on, so the boss is there when the player can first move.
    if (GameOptions::LevelIsBoss()) {
        if (IBoss* boss = BossLink::Get()) boss->SpawnBoss();
    }
    SetTouchControls(true);
    if (IBoosters* boosters = BoostersLink::Get()) boosters->MarkGlobeTouchDirty();
    Pause = false;
    if (IAnalytics* analytics = AnalyticsLink::Get()) {
        if (GameOptions::LevelIsGold) {
            analytics->TrackStartGoldLevel();
        } else {
            analytics->TrackStartGame();
        }
    }
    // The fish themselves are recoloured a second later, from the target group that
    // ResetGameValues has set by then.
    GameColors::New();
}

// The level values are left alone here, so the listeners and then the after-level part can still
// read the results; ResetGameValues clears them on the way to the menu.
void GameBase::DoEndGame() {
    Pause = true;
    if (IPlayerShark* shark = PlayerSharkLink::Get()) {
        shark->SetBridgeEnabled(false);
        shark->SetControllerEnabled(false);
    }
    SetTouchControls(false);
    _onLevelEnd.Raise();
    if (IAfterLevel* after = AfterLevelLink::Get()) after->OnLevelEnd();
}

// Pause is not touched and stays as DoEndGame left it. DoStartGame resets the values once more,
// which also restarts the level clock at the real start.
void GameBase::DoBackToMenu() {
    ResetGameValues();
    if (IPlayerShark* shark = PlayerSharkLink::Get()) shark->ResetPosition();
    if (IBoss* boss = BossLink::Get()) boss->RemoveBoss();
}

void GameBase::DoEatFish(int type) {
    LevelTally::CreditFish();

    // Adventure mode keeps only its score: no coins, missions or records.
    if (!GameOptions::Adventure) {
        const float scale = GameOptions::LevelCoinsScale;
        const float bonus = GameOptions::UBonusCurrent();
        switch (type) {
            case FishType::Gold:
                LevelTally::CreditCoins(scale * GoldFishCoins * bonus);
                FlashShark(GameColors::Gold());
                IncMission(IMissions::KeyGold);
                break;
            case FishType::Power:
                FlashShark(GameColors::Power());
                IncMission(IMissions::KeyPower);
                break;
            // Counts towards the plain fish mission, as the default case does; only the random
            // tint sets it apart.
            case FishType::RandomColor:
                FlashShark(glm::vec4(Random::Value(), Random::Value(), Random::Value(), 1.0f));
                IncMission(IMissions::KeyFish);
                break;
            case FishType::Eel:
                IncMission(IMissions::KeyEel);
                break;
            case FishType::Puffer:
                IncMission(IMissions::KeyPuffer);
                break;
            case FishType::Crescent:
                IncMission(IMissions::KeyCresc);
                GameOptions::SetCrescentFish(GameOptions::CrescentFish() + 1);
                break;
            case FishType::Flounder:
                IncMission(IMissions::KeyFlounder);
                break;
            default:
                IncMission(IMissions::KeyFish);
                break;
        }
        if (GameOptions::LevelAllFishIsGold || GameOptions::LevelIsGold)
            LevelTally::CreditCoins(scale * GoldLevelFishCoins * bonus);
    }

    // Raised in adventure mode too, and only after the tally and coins are booked, so a listener
    // reads totals that include this fish.
    _onFishEated.Raise();
    DoVibrate();
}

// With the last pulse at 10.00 s, a call at 10.05 is refused and one at 10.25 passes. If the clock
// restarts at 2 after a pulse at 50, the distance is 48 and the pulse passes.
bool GameBase::CanVibrate() {
    if (!GameOptions::Vibrate()) return false;
    // Absolute: a clock that was restarted (a new run in the same process) must not block pulses.
    return std::abs(Time::RealtimeSinceStartup() - _lastVibrateTime) >= VibrateInterval;
}

// Only a pulse that fires moves the timestamp. With a fish every 0.03 s after a pulse, the calls
// at 0.03, 0.06 and 0.09 are dropped and the one at 0.12 fires; stamping refused calls would
// silence the whole streak.
void GameBase::DoVibrate() {
    if (!CanVibrate()) return;
    Haptics::LightImpact();
    _lastVibrateTime = Time::RealtimeSinceStartup();
}

void GameBase::DoVibrateSoft() {
    if (!CanVibrate()) return;
    Haptics::SoftImpact();
    _lastVibrateTime = Time::RealtimeSinceStartup();
}

void GameBase::DoSoundTap() {
    if (!GameOptions::Sound()) return;
    if (IScreenFlow* main = ScreenFlowLink::Get()) main->DoSoundTap();
}

// Pause goes back to true, the state before any level, and the listeners are dropped so that none
// from an earlier run is called.
void GameBase::Reset() {
    Pause = true;
    _onFishEated.Clear();
    _onLevelEnd.Clear();
    _lastVibrateTime = 0.0;
}

}  // namespace shark
