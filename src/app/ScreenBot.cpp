#include "app/ScreenBot.h"

#include <cmath>

#include "core/Main.h"
#include "core/UIUpgradeButton.h"
#include "platform/Ads.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiProbe.h"

namespace shark {

namespace {
std::int64_t FramesFor(float seconds) {
    return std::llround(static_cast<double>(seconds) * 60.0);
}

const std::string Screens = "UI/MainContainer/";
}  // namespace

ScreenState MainScreenState() {
    const Main* main = Main::Instance();
    if (!main) return {};
    return {main->ActiveScreenName(), main->Switching()};
}

ScreenBot::~ScreenBot() {
    App::Phase(FramePhase::Input).Remove(_handler);
}

void ScreenBot::Install() {
    App::Phase(FramePhase::Input).Remove(_handler);
    _handler = App::Phase(FramePhase::Input).Add([this] { Tick(); });
}

void ScreenBot::Tick() {
    const std::int64_t now = Time::FrameCount();
    if (_finger.IsDown()) {
        if (now - _downFrame >= FramesFor(HoldSeconds)) {
            _finger.Up(_tapAt);
            _lastTap = now;
        }
        return;
    }
    const ScreenState screen = MainScreenState();
    if (screen.Name != _screen) {
        _screen = screen.Name;
        // A new visit of the menu is a new level: its revive and its purchases are fresh.
        if (_screen == "Menu") {
            _revived = false;
            _upgradesDone = false;
        }
    }
    // A full-screen ad takes every touch in the window; headless nothing draws it, so the bot keeps
    // its hands off by itself (a second video request would be answered "no reward").
    const DemoAds* ads = Ads::Demo();
    if (screen.Name.empty() || screen.Switching || (ads && ads->Showing())) {
        _settledSince = -1;
        return;
    }
    if (_settledSince < 0) _settledSince = now;
    if (now - _settledSince < FramesFor(ReadSeconds) || now - _lastTap < FramesFor(TapGapSeconds)) return;

    if (_screen == "Menu") {
        if (BuyUpgrade()) return;
        // A try-out bubble is a video the bot likes; it starts the level as well.
        TapFirst({"Menu/TrySkin", "Menu/BonusStart", "Menu/StartButton"});
    } else if (_screen == "End") {
        if (!_revived && TapFirst({"End/Revive"})) {
            _revived = true;
            return;
        }
        TapFirst({"End/ClaimMore", "End/Claim", "End/Skip"});
    } else if (_screen == "Back") {
        TapFirst({"Back/ClaimMore", "Back/Claim", "Back/ClaimSimple"});
    } else if (_screen == "NewSkinUnlock") {
        // The video before this screen may still be reloading: the bot waits a while for Claim.
        if (TapFirst({"NewSkinUnlock/Claim"})) return;
        if (now - _settledSince >= FramesFor(ClaimWaitSeconds)) TapFirst({"NewSkinUnlock/Skip"});
    } else if (_screen == "InGame") {
        // Main moves the mission panel under the UI root while a level runs.
        TapPath("UI/MissionPanel/Finish");
    } else {
        TapPath(Screens + _screen + "/Close");
    }
}

bool ScreenBot::BuyUpgrade() {
    if (UIUpgradeButton* last = _buying.Get()) {
        if (last->Busy()) return true;
        // A tap that bought nothing (the price moved, a guard said no) would repeat for ever.
        if (last->CurrentLevel() == _levelBefore) _upgradesDone = true;
        _buying.Reset();
    }
    if (_upgradesDone) return false;
    UIUpgradeButton* best = nullptr;
    for (const char* name : {"UpgradeEnergy", "UpgradeShoal", "UpgradeBonus"}) {
        GameObject* o = UiProbe::FindAny(Screens + "Menu/Buttons/" + name);
        UIUpgradeButton* b = o ? o->GetComponent<UIUpgradeButton>() : nullptr;
        if (!b || !b->IsEnabled() || b->AdsActivated() || b->Busy() || !UiProbe::CheckTap(*o).Ok) continue;
        // The cheapest first keeps the three levels close; ties go to the first in the row.
        if (!best || b->NextPrice() < best->NextPrice()) best = b;
    }
    if (!best) return false;
    _levelBefore = best->CurrentLevel();
    _buying = Ref<UIUpgradeButton>(best);
    return TapPath(UiProbe::PathOf(best->GetGameObject()));
}

bool ScreenBot::TapFirst(std::initializer_list<const char*> paths) {
    for (const char* path : paths)
        if (TapPath(Screens + path)) return true;
    return false;
}

bool ScreenBot::TapPath(const std::string& path) {
    GameObject* o = UiProbe::FindAny(path);
    if (!o) return false;
    const TapCheck check = UiProbe::CheckTap(*o);
    if (!check.Ok) return false;
    Log::Info("[autoplay] tap " + path);
    _tapAt = check.Window;
    _downFrame = Time::FrameCount();
    _finger.Down(_tapAt);
    ++_taps;
    return true;
}

}  // namespace shark
