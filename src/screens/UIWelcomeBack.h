#pragma once
// UIWelcomeBack: the screen that pays the idle coins when the player comes back after an hour or more.
// The screen flow works the amount out before opening it and hands it over in GameOptions::LevelCoins;
// this screen pays it, plain or three times for a rewarded video, through the coin shower, and then
// opens the menu. No interstitial follows.
//
// Buttons: Claim (the plain claim, alone when no video is ready), ClaimMore (claim by video) and
// ClaimSimple (the plain claim beside ClaimMore, shown a moment later so the video offer is seen
// first). While the screen is enabled a video that becomes ready lays the buttons out again.

#include "core/IScreen.h"
#include "platform/Notification.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace shark {

class Button;
class IAdsService;
class UICoinCollection;

class UIWelcomeBack : public Component, public IScreen {
public:
    static constexpr float ClaimSimpleDelay = 1.0f;
    static constexpr int PlainCoins = 10;
    static constexpr int RewardCoins = 30;
    static constexpr float RewardFactor = 3.0f;

    Ref<UICoinCollection> CoinCollection;
    Ref<Button> Claim, ClaimMore, ClaimSimple;

    static void Describe(ComponentFields<UIWelcomeBack>& f);

    void Show() override;

    void OnClaim();
    void OnClaimMore();
    void EnableClaimSimple();
    void OnCoinTrackSimple();
    void OnCoinTrackSimpleComplete();
    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();
    void OnCoinTrackReward();
    void OnCoinTrackRewardComplete();
    void CleanRewardEvents();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class CoinPath { Simple, Reward };

    void SetButtonsInteractable(bool interactable);
    void StartCoins(int count, CoinPath path);
    void CleanCoinEvents();
    // A video became ready: the buttons are laid out again, unless a claim is already under way (the
    // buttons would come back and pay a second time).
    void OnVideoReady();
    void StopListeningForVideo();
    static void TapFeedback();
    static void MainOnMenu();

    bool _claiming = false;
    Tween _claimSimpleDelay;
    HandlerId _adCompleted = 0;
    HandlerId _adSkipped = 0;
    // The service whose ready notification this screen listens to while enabled. Kept so the handler
    // is taken off the same service, and left alone when the service was replaced meanwhile.
    IAdsService* _readySource = nullptr;
    HandlerId _readyHandler = 0;
    Ref<UICoinCollection> _coinSource;
    HandlerId _coinsTrack = 0;
    HandlerId _coinsComplete = 0;
};

}  // namespace shark
