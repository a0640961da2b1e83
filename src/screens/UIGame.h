#pragma once
// UIGame: the overlay of a level. Show lays it out when the screen flow starts a level: the day's name
// and mission, the score against the best, the coins, the energy gauge; in adventure runs a reduced
// layout with a pause button and an information box (fish caught, total swim time). Once per frame,
// after everything else and never while the game is paused, it runs the level's small timed
// behaviours: bonus missions at random intervals, the end of an eating combo, the score line, the
// one-time health refill by video, and the optional "N FISH TO GO!" prompt before an interstitial.
// It also teaches the first day (two hints on their delays) and greets every newly entered sea area.
//
// Combos: each fish eaten less than ComboGap seconds of real time after the previous one lengthens the
// run; past ComboFishes fish the combo is on: the level's combo record (the "combo" the missions read)
// is raised, the shark swims faster, and the combo ends ComboEndSeconds after its last fish.
//
// Scene data: every reference below. A reference the scene lacks is named once in the log when the HUD
// wakes and skipped from then on. The energy gauge, the level bar and the health bar are found by
// object: the bars reset through ILevelBar when they offer it, so the HUD needs neither the missions'
// nor the gauges' types.
//
// Both offers that pause the game (the refill video and the mid-level prompt) unpause it in every
// outcome, the ad shown, skipped or never ready, so a level cannot stall on an advertisement.

#include <string>
#include <utility>
#include <vector>

#include "core/IScreen.h"
#include "platform/Notification.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace shark {

class Button;
class CanvasGroup;
class Coins;
class Text;

class UIGame : public Component, public IScreen {
public:
    static constexpr double ComboGap = 0.3;
    static constexpr int ComboFishes = 20;
    static constexpr float ComboEndSeconds = 2.0f;
    static constexpr float ComboBoostPower = 1.3f;
    static constexpr float HealthOfferBelow = 0.3f;
    // The refill button pulses 1 -> 1.4 -> 1 ... in this many one-second legs, then the offer is gone.
    static constexpr int HealthOfferLegs = 6;
    static constexpr float InterAfterSeconds = 40.0f;
    static constexpr float AreaNameDelay = 5.0f;
    static constexpr float FirstBonusMission = 10.0f;
    static constexpr const char* MissionTemplate = "Prefab/UI/Mission";
    static constexpr const char* FirstHint = "Swimming consume energy";

    Ref<Text> LevelLabel;
    Ref<CanvasGroup> Combo;
    Ref<Text> ComboText;
    Ref<GameObject> Fishes;
    Ref<GameObject> Coins;
    Ref<GameObject> Health;
    Ref<Button> Pause;
    Ref<CanvasGroup> Adventure;
    Ref<CanvasGroup> AdventureInfo;
    Ref<Text> AdventureInfoText;
    Ref<Button> Info;
    Ref<CanvasGroup> Mission;
    Ref<Text> MissionTitle;
    Ref<Text> MissionDescr;
    Ref<shark::Coins> GameCoins;
    Ref<GameObject> MissionCoinsTarget;
    Ref<GameObject> Energy;
    Ref<Text> Score;
    Ref<Button> AdsForLife;
    Ref<GameObject> Level;
    Ref<GameObject> HealthBar;
    Ref<Text> AreaName;
    Ref<GameObject> Inter;
    Ref<Text> InterTitle;
    Ref<Button> InterButton;

    static void Describe(ComponentFields<UIGame>& f);

    void Show() override;
    void ShowOnFirstMission();
    void ShowOnFirst2Mission();
    void ShowAreaName(const std::string& message, float delay);
    void HideAreaName();
    void OnNewArea();
    void OnAdventureShowInfo();
    void OnAdventureShowComplete();
    void OnAdventureShowInfoComplete();
    void OnMissionShowComplete();
    // The fish-eaten event: reads the real-time clock and counts the fish for combos.
    void FishEatedHandler();
    // The same for a fish eaten at real time `now` (seconds).
    void FishEatedAt(double now);
    void OnCompleteHide();
    void OnAdsForLife();
    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();
    void CleanRewardEvents();
    void OnAdsForLifeComplete();
    void OnAdRequest();
    void OnInterClose();
    // The adventure run's pause button: pauses play, or resumes what it paused.
    void OnPause();

    // "1 day, 2 hours, 5 seconds"; "0 seconds" for none.
    static std::string SwimTimeText(int seconds);
    // The adventure box: "12,345 fish caught\n1 hour, 5 minutes total swim time".
    static std::string AdventureText(int fish, int swimSeconds);
    // The score line: the best score small, the shown score large.
    static std::string ScoreText(int best, int shown, int size);

    // Whether the health refill may be offered this level. Show takes it from the tuning value
    // "ads_for_life"; a build that offers it on other terms sets it after Show.
    void SetAdsForLifeCanUse(bool canUse) { _adsForLifeCanUse = canUse; }

    // State, for readers and tests.
    int ComboFishesNow() const { return _comboFishes; }
    bool ComboStarted() const { return _comboStart; }
    bool AdsForLifeShown() const { return _adsForLifeShow; }
    bool AdsForLifeUsed() const { return _adsForLifeUsed; }
    bool AdsForLifeCanUse() const { return _adsForLifeCanUse; }
    float LevelTimer() const { return _levelTimer; }
    float ShowMissionTimer() const { return _showMission; }
    GameObject* BonusMission() const { return _mission.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void LogMissingElements() const;
    // The player's stick and HUD text size, from the accessibility switches, at every level start.
    void ApplyAccessibility();
    void UpdateBonusMissions(float dt);
    void UpdateScore(float dt);
    void UpdateAdsForLife();
    void UpdateInter(float dt);
    void ResetBars();
    void Resume();

    double _lastTime = 0.0;
    std::vector<std::pair<Ref<Text>, float>> _textSizes;
    int _comboFishes = 0;
    float _timer = 0.0f;
    float _levelTimer = 0.0f;
    bool _comboStart = false;
    bool _comboBusy = false;
    bool _adsForLifeShow = false;
    bool _adsForLifeUsed = false;
    bool _adsForLifeCanUse = false;
    float _currentScore = 0.0f;
    int _currentSize = 0;
    float _showMission = FirstBonusMission;
    Ref<GameObject> _mission;
    bool _enabledOnce = false;
    bool _pausedByButton = false;

    Subscription<> _fishEated;
    Subscription<> _adRequest;
    Subscription<> _newArea;
    HandlerId _adCompleted = 0;
    HandlerId _adSkipped = 0;
    Tween _areaName;
    Tween _adsForLifePulse;
    Tween _firstHint;
    Tween _firstHint2;
    Tween _scoreFade;
    Tween _adventureFade;
    Tween _adventureInfoFade;
    Tween _missionFade;
};

}  // namespace shark
