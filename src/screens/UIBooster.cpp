/*
 * Runs one timed booster at a time by changing shared pace, size and colour settings and counting
 * down to their return. Activate stores the type and time, applies the settings and switches the
 * gauge's object on; LateUpdate drains the fill and calls Deactivate, which restores the settings
 * and switches the object off. The static calls find the gauge through a single reference that
 * Awake sets, so a gauge must have awoken before Start can succeed.
 */
#include "screens/UIBooster.h"

#include <algorithm>
#include <string>

#include "core/GameBase.h"
#include "core/GameColors.h"
#include "core/HunterBoostLink.h"
#include "core/LevelTally.h"
#include "core/Main.h"
#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "render/SpriteSheetRenderer.h"
#include "schools/BoidSystem.h"
#include "screens/BoosterSeams.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UIBooster, "UIBooster")

namespace {

// The gauge that awoke last; a Ref, so a destroyed gauge reads as null.
Ref<UIBooster> gauge;
const Statics::Registrar registrar("UIBooster", [] { gauge.Reset(); });

// Does nothing while no hunter system is linked, so boosters can start and reset without one.
void SetHunters(float pace, bool ignorePlayerSize) {
    if (IHunterBoost* hunters = HunterBoostLink::Get()) {
        hunters->SetHunterTimeScale(pace);
        hunters->SetHuntersIgnorePlayerSize(ignorePlayerSize);
    }
}

void SetCameraBooster(bool on) {
    if (Main* main = Main::Instance()) {
        main->CameraBooster = on;
        main->UpdatePostEffect();
    }
}

}  // namespace

void UIBooster::Describe(ComponentFields<UIBooster>& f) {
    f.Add("Progress", &UIBooster::Progress)
        .Add("BoosterCoins", &UIBooster::BoosterCoins)
        .Add("BoosterFat", &UIBooster::BoosterFat)
        .Add("BoosterStop", &UIBooster::BoosterStop);
}

UIBooster* UIBooster::Instance() {
    return gauge.Get();
}

bool UIBooster::Start(GameBoosterType type, float seconds) {
    UIBooster* g = gauge.Get();
    return g && g->Activate(type, seconds);
}

bool UIBooster::Ready() {
    UIBooster* g = gauge.Get();
    return g && g->_type == GameBoosterType::None;
}

// Restores only the shared settings. The gauge's own type and countdown are left alone; Deactivate
// clears the type.
void UIBooster::Reset() {
    SetHunters(1.0f, false);
    BoidSystem::TimeScale = 1.0f;
    SpriteSheetRenderer::TimeScale = 1.0f;
    SpriteSheetRenderer::Scale = 1.0f;
    LevelTally::SetAllFishGold(false);
    SetCameraBooster(false);
    // Comes after the gold flag is cleared, just as starting Coins sets the flag before
    // recolouring.
    GameColors::UpdateFishColors();
}

bool UIBooster::Activate(GameBoosterType type, float seconds) {
    // A second booster is refused while one runs; it neither replaces the first nor extends its
    // time.
    if (type == GameBoosterType::None || _type != GameBoosterType::None) return false;
    _type = type;
    _time = _timeMax = seconds;
    // Clears all three icons first, so only the one chosen below is lit.
    HideIcons();
    switch (type) {
        case GameBoosterType::Fat:
            if (GameObject* icon = BoosterFat.Get()) icon->SetActive(true);
            // Fat leaves BoidSystem::TimeScale alone: fish animate slowly but steer at their
            // normal pace. Only Stop slows the steering too.
            SetHunters(FatHunterTimeScale, true);
            SpriteSheetRenderer::TimeScale = FatSpriteTimeScale;
            SpriteSheetRenderer::Scale = FatSpriteScale;
            break;
        case GameBoosterType::Stop:
            if (GameObject* icon = BoosterStop.Get()) icon->SetActive(true);
            SetHunters(StopTimeScale, false);
            SpriteSheetRenderer::TimeScale = StopTimeScale;
            BoidSystem::TimeScale = StopTimeScale;
            break;
        case GameBoosterType::Coins:
            if (GameObject* icon = BoosterCoins.Get()) icon->SetActive(true);
            SetHunters(CoinsHunterTimeScale, false);
            LevelTally::SetAllFishGold(true);
            GameColors::UpdateFishColors();
            break;
        case GameBoosterType::None:
            break;
    }
    SetCameraBooster(true);
    if (Image* fill = Progress.Get()) fill->FillAmount = 1.0f;
    // The idle gauge is inactive, and the countdown in LateUpdate needs it active.
    GetGameObject().SetActive(true);
    Log::Info("[booster] " + std::string(BoosterName(type)) + " for " +
              std::to_string(static_cast<int>(seconds)) + " s");
    return true;
}

// Also runs at a level's end with no booster active, where it just writes the normal values again.
// Setting the type to None is what lets the next Activate through.
void UIBooster::Deactivate() {
    Reset();
    _type = GameBoosterType::None;
    GetGameObject().SetActive(false);
}

void UIBooster::OnLevelEnd() {
    Deactivate();
}

void UIBooster::Awake() {
    gauge = Ref<UIBooster>(this);
    InstallBoosterSeams();
    _levelEndHandler = GameBase::OnLevelEnd().Add([self = Ref<UIBooster>(this)] {
        if (UIBooster* g = self.Get()) g->OnLevelEnd();
    });
    // Icons may be left on in the scene, so they are hidden before the first booster.
    HideIcons();
    // The gauge's object has to be active in the scene for this to run at all; idle, it is out of sight.
    if (_type == GameBoosterType::None) GetGameObject().SetActive(false);
}

void UIBooster::LateUpdate() {
    if (_type == GameBoosterType::None) return;
    // A prompt or a video that pauses the level pauses the booster with it: no booster time is lost.
    if (GameBase::Pause) return;
    _time -= Time::DeltaTime();
    // With 4 of 10 s left the fill is 0.4. The last step can take the time below zero, so it is
    // clamped, and a zero duration gives an empty gauge without dividing.
    if (Image* fill = Progress.Get())
        fill->FillAmount = _timeMax > 0.0f ? std::max(_time, 0.0f) / _timeMax : 0.0f;
    // Strictly below zero, so a booster whose time lands exactly on zero runs one more unpaused
    // frame.
    if (_time < 0.0f) Deactivate();
}

void UIBooster::OnDestroy() {
    // Clears the reference only if it is still this gauge, so destroying an old one does not
    // disconnect a newer one that took over in Awake.
    if (gauge.Get() == this) gauge.Reset();
    if (_levelEndHandler) GameBase::OnLevelEnd().Remove(_levelEndHandler);
    _levelEndHandler = 0;
}

void UIBooster::HideIcons() {
    for (GameObject* icon : {BoosterCoins.Get(), BoosterFat.Get(), BoosterStop.Get()})
        if (icon) icon->SetActive(false);
}

}  // namespace shark
