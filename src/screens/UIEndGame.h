#pragma once
// UIEndGame: the screen after a normal level. It judges the level, shows the result and the level's
// statistics, offers one revive by rewarded video after a loss (with a 7-second radial timer), pays the
// level's coins (plain, or three times the amount for a video) through the coin shower, and commits the
// level's outcome to the profile: next mission, retry mark, records, globe position, totals.
//
// The commit (ApplyEndGameStuff) happens once per showing, whichever comes first: Show for a won level,
// or the Skip, Claim or ClaimMore button. The coins are credited once, when the shower reaches the
// counter; the screen flow takes over when the shower has finished.
//
// Reached through seams only: the mission judge (MissionJudgeLink), the globe (GlobeLink), ads and
// analytics, the profile, and the screen flow through Main::Instance() (skipped when there is none).
//
// Scene data: the headline, the pictures and labels, the four buttons, the timer image, the coin
// counter and shower; every reference may be missing, and a missing one is skipped.

#include <string>

#include "core/IScreen.h"
#include "platform/Notification.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace shark {

class Button;
class Image;
class Text;
class UICoinCollection;

class UIEndGame : public Component, public IScreen {
public:
    static constexpr float ReviveSeconds = 7.0f;
    // With a video ready, the plain claim appears this much later, so the video offer is seen first.
    static constexpr float ClaimDelay = 1.5f;
    static constexpr int PlainCoins = 10;
    static constexpr int RewardCoins = 30;
    static constexpr int RewardFactor = 3;
    static constexpr float BossBonus = 1000.0f;
    static constexpr float LevelBonus = 100.0f;
    static constexpr const char* NewUnlockTemplate = "Prefab/UI/NewUnlock";

    Ref<GameObject> Effect;
    Ref<Text> ScoreNormal;
    Ref<GameObject> ScoreRecord;
    Ref<Text> BestRecord;
    Ref<Text> Score;
    Ref<Text> ComboText;
    Ref<GameObject> Reason;
    Ref<Text> Missions;
    Ref<GameObject> Coins;
    Ref<UICoinCollection> CoinCollection;
    Ref<Button> Revive, Skip, Claim, ClaimMore;
    Ref<Image> ReviveTimer;
    Ref<Image> Open;
    Ref<GameObject> OpenContainer;
    // The atlas the creature previews come from. The UI has one atlas, so the creature's name is the
    // sprite's name in it.
    std::string PreviewAtlas = "Atlas/UI";
    Ref<GameObject> WellDone, YouFailed;

    static void Describe(ComponentFields<UIEndGame>& f);

    void Show() override;
    void ApplyEndGameStuff();

    void OnRevive();
    void OnSkip();
    void OnClaim();
    void OnClaimMore();

    void OnReviveRewardedAdCompleted();
    void OnReviveRewardedAdSkipped();
    void OnReviveTimerOut();
    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();
    void OnCoinTrackSimple();
    void OnCoinTrackSimpleComplete();
    void OnCoinTrackReward();
    void OnCoinTrackRewardComplete();

    void SetButtonsInteractable(bool interactable);
    void EnableClaim();
    void OnSkipHide();
    void CleanRewardEvents();

    // State of the current showing, for the screen's readers and tests.
    bool Won() const { return _won; }
    bool CanRevive() const { return _canRevive; }
    bool FiredEndStuff() const { return _firedEndStuff; }
    int CurrentMission() const { return _currentMission; }
    bool ShowAds() const { return _showAds; }
    bool ReviveTimerRunning() const { return _reviveTimer.IsAlive(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class CoinPath { Simple, Reward };

    // The new-skin progress widget: made on the first showing (when its template exists), then placed,
    // refreshed and shown or hidden; and its step forward after a won level.
    void NewUnlockShow();
    void NewUnlockAdvance();

    void StartReviveTimer();
    void StopReviveTimer();
    // One coin shower with its two handlers; books at once when the screen has no shower.
    void StartCoins(int count, CoinPath path);
    void CleanCoinEvents();
    void AddRewardEvents(void (UIEndGame::*completed)(), void (UIEndGame::*skipped)());
    static void TapFeedback();
    static void MainOnEndRegenerateMap();
    void MainOnMenuOrNewSkin(const std::string& location, bool skipInter);

    bool _showAds = true;
    int _currentMission = 0;
    bool _firedEndStuff = false;
    // A revive was offered in this showing (it stays so after the timer ran out or the video was
    // closed: the player who then leaves has skipped a revive).
    bool _canRevive = false;
    bool _won = false;
    // Skip, Claim or ClaimMore has run for this showing: the screen is on its way out.
    bool _leaving = false;
    bool _reviveRequested = false;
    Ref<GameObject> _newUnlock;
    bool _newUnlockTried = false;

    Tween _reviveTimer;
    Tween _claimDelay;
    HandlerId _adCompleted = 0;
    HandlerId _adSkipped = 0;
    Ref<UICoinCollection> _coinSource;
    HandlerId _coinsTrack = 0;
    HandlerId _coinsComplete = 0;
};

}  // namespace shark
