#pragma once
// ScreenBot: the autoplay's player of the screens (the autopilot steers the shark during a level).
// It looks at Main's active screen and taps what a steady player who likes videos would, through a
// TouchDriver finger, so every tap meets the hit tests, disabled buttons and panels a thumb meets:
//
//   Menu            the affordable upgrade with the lowest price, one purchase at a time (waiting for
//                   each purchase animation); then the try-out bubble (TrySkin) when one floats, else
//                   BonusStart on a gold bonus level, else StartButton.
//                   Upgrades that would be bought by video are left alone: the bot spends coins.
//   End             Revive, once per level, while it is offered; else ClaimMore (the tripled coins by
//                   video), else Claim, else Skip (a lost level without a revive).
//   Back            ClaimMore, else Claim, else ClaimSimple.
//   InGame          the mission panel's Finish button once the goal is met (UI/MissionPanel/Finish).
//   NewSkinUnlock   Claim (the skin by video) once it takes taps, else Skip after ClaimWaitSeconds.
//   Shop, Shop2, Options, Enviroment    Close.
//
// Pace: nothing is tapped while a screen fades (Main::Switching) or an ad shows, for ReadSeconds after
// a fade ends, within TapGapSeconds of the last tap, or on a button that is not tappable now (UiProbe).
// A finger rests HoldSeconds on the glass. Each tap is logged:
// "[autoplay] tap UI/MainContainer/Menu/StartButton".

#include <cstdint>
#include <initializer_list>
#include <string>

#include "app/ScriptRunner.h"
#include "platform/Notification.h"
#include "platform/input/TouchDriver.h"
#include "platform/scene/Ref.h"

namespace shark {

class UIUpgradeButton;

// The screen Main shows now and whether it is still fading; empty without a Main in the scene.
ScreenState MainScreenState();

class ScreenBot {
public:
    static constexpr float TapGapSeconds = 0.3f;
    static constexpr float ReadSeconds = 0.5f;
    static constexpr float HoldSeconds = 0.1f;
    // Longer than a rewarded video takes to be ready again after the last one.
    static constexpr float ClaimWaitSeconds = 6.0f;

    ScreenBot() = default;
    ~ScreenBot();
    ScreenBot(const ScreenBot&) = delete;
    ScreenBot& operator=(const ScreenBot&) = delete;

    // Hooks Tick into the Input phase (before GameInput, like the window's event pump).
    void Install();
    void Tick();

    int Taps() const { return _taps; }

private:
    // Taps the first tappable one of `paths` (under UI/MainContainer/<screen>/); false when none is.
    bool TapFirst(std::initializer_list<const char*> paths);
    bool TapPath(const std::string& path);
    bool BuyUpgrade();

    TouchDriver _finger{TouchDriver::BotFinger};
    glm::vec2 _tapAt{0.0f};
    std::int64_t _downFrame = 0;
    std::int64_t _lastTap = -1000000;
    std::string _screen;
    std::int64_t _settledSince = -1;
    bool _revived = false;
    // The upgrade bought last, until its purchase animation ends; its level before the tap.
    Ref<UIUpgradeButton> _buying;
    int _levelBefore = 0;
    // No more purchases on this menu visit (one did not go through).
    bool _upgradesDone = false;
    int _taps = 0;
    HandlerId _handler = 0;
};

}  // namespace shark
