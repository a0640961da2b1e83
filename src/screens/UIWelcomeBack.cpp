/*
 * Pays GameOptions::LevelCoins into the saved coins through one of two claims and then opens the
 * menu. Show lays out the buttons, and a claim sets _claiming, which blocks further taps and new
 * layouts until Show runs again. The plain claim goes straight to StartCoins, while the video
 * claim waits for the ad's completed or skipped event first. StartCoins then lets the coin
 * shower's events decide when the amount is booked and when the menu opens. Handler ids are set
 * back to 0 once their handlers are taken off.
 */
#include "screens/UIWelcomeBack.h"

#include "core/GameAds.h"
#include "core/GameBase.h"
#include "core/GameEvents.h"
#include "core/GameOptions.h"
#include "core/GamePurchase.h"
#include "core/LevelTally.h"
#include "core/Main.h"
#include "core/Rounding.h"
#include "platform/Ads.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "screens/UICoinCollection.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UIWelcomeBack, "UIWelcomeBack")

namespace {

void SetShown(const Ref<Button>& r, bool shown) {
    if (Button* b = r.Get()) b->GetGameObject().SetActive(shown);
}

void SetInteractable(const Ref<Button>& r, bool on) {
    if (Button* b = r.Get()) b->SetInteractable(on);
}

}  // namespace

void UIWelcomeBack::Describe(ComponentFields<UIWelcomeBack>& f) {
    f.Add("CoinCollection", &UIWelcomeBack::CoinCollection)
        .Add("Claim", &UIWelcomeBack::Claim)
        .Add("ClaimMore", &UIWelcomeBack::ClaimMore)
        .Add("ClaimSimple", &UIWelcomeBack::ClaimSimple);
}

void UIWelcomeBack::Awake() {
    const Ref<UIWelcomeBack> self(this);
    auto bind = [&self](const Ref<Button>& button, void (UIWelcomeBack::*handler)()) {
        if (Button* b = button.Get()) {
            b->OnClick.Add([self, handler] {
                if (UIWelcomeBack* s = self.Get()) (s->*handler)();
            });
        }
    };
    bind(Claim, &UIWelcomeBack::OnClaim);
    bind(ClaimSimple, &UIWelcomeBack::OnClaim);
    bind(ClaimMore, &UIWelcomeBack::OnClaimMore);
}

void UIWelcomeBack::OnEnable() {
    // Drops an earlier registration first, so enabling twice doesn't leave two handlers on the
    // service.
    StopListeningForVideo();
    _readySource = &Ads::Service();
    _readyHandler = _readySource->OnRewardedReady().Add([self = Ref<UIWelcomeBack>(this)] {
        if (UIWelcomeBack* s = self.Get()) s->OnVideoReady();
    });
}

void UIWelcomeBack::OnDisable() {
    StopListeningForVideo();
    // A ClaimSimple button still waiting for its delay stays hidden after this, until Show lays
    // the buttons out again.
    _claimSimpleDelay.Kill();
}

// The ad and coin handlers come off here and not in OnDisable, so a claim under way can still be
// paid while the screen is merely disabled.
void UIWelcomeBack::OnDestroy() {
    StopListeningForVideo();
    CleanRewardEvents();
    CleanCoinEvents();
}

void UIWelcomeBack::StopListeningForVideo() {
    // A service replaced since took its notification with it.
    if (_readySource && _readySource == &Ads::Service())
        _readySource->OnRewardedReady().Remove(_readyHandler);
    _readySource = nullptr;
    _readyHandler = 0;
}

void UIWelcomeBack::OnVideoReady() {
    if (_claiming) return;
    Show();
}

void UIWelcomeBack::Show() {
    // Reopens the screen for claiming, which is why OnVideoReady must test _claiming before it
    // calls Show.
    _claiming = false;
    // A timer left from an earlier Show could otherwise bring up ClaimSimple beside Claim, giving
    // two plain claims at once.
    _claimSimpleDelay.Kill();
    SetButtonsInteractable(true);
    GameEvents::TrackRvImpression(AdPlacement::IdleEarnings);
    if (GameAds::HasRewardedAd()) {
        SetShown(Claim, false);
        SetShown(ClaimMore, true);
        SetShown(ClaimSimple, false);
        // With AdsDisabled set, the plain claim appears beside the video offer at once instead of
        // after ClaimSimpleDelay.
        if (GamePurchase::AdsDisabled) {
            EnableClaimSimple();
        } else {
            _claimSimpleDelay = Tweens::DelayedCall(ClaimSimpleDelay, [self = Ref<UIWelcomeBack>(this)] {
                                    if (UIWelcomeBack* s = self.Get()) s->EnableClaimSimple();
                                }).SetLink([life = Life()] { return life->Alive; });
        }
    } else {
        SetShown(Claim, true);
        SetShown(ClaimMore, false);
        SetShown(ClaimSimple, false);
    }
}

void UIWelcomeBack::EnableClaimSimple() {
    SetShown(ClaimSimple, true);
}

void UIWelcomeBack::SetButtonsInteractable(bool interactable) {
    SetInteractable(Claim, interactable);
    SetInteractable(ClaimMore, interactable);
    SetInteractable(ClaimSimple, interactable);
}

// --- plain claim ---------------------------------------------------------------------------------

void UIWelcomeBack::OnClaim() {
    if (_claiming) return;
    _claiming = true;
    _claimSimpleDelay.Kill();
    SetButtonsInteractable(false);
    // With no shower, StartCoins books the coins and opens the menu before it returns. The two
    // calls after it therefore use no state of this screen.
    StartCoins(PlainCoins, CoinPath::Simple);
    GameEvents::TrackDesignEvent("welcome", "claim");
    TapFeedback();
}

void UIWelcomeBack::OnCoinTrackSimple() {
    // LevelCoins is read when the shower reports, not at the tap. With 500 coins saved and
    // LevelCoins at 120, the new total is 620.
    const int a = RoundToInt(GameOptions::LevelCoins);
    GameOptions::SetCoins(GameOptions::Coins() + a);
    GameEvents::TrackCoinsSource(a, "welcome", "welcome");
}

void UIWelcomeBack::OnCoinTrackSimpleComplete() {
    CleanCoinEvents();
    MainOnMenu();
}

// --- claim by video ------------------------------------------------------------------------------

void UIWelcomeBack::OnClaimMore() {
    if (_claiming) return;
    _claiming = true;
    _claimSimpleDelay.Kill();
    GameEvents::TrackRvClicked(AdPlacement::IdleEarnings);
    SetButtonsInteractable(false);
    // Old ad handlers go before new ones are added, since overwriting their ids would leave them
    // registered with no way to remove them.
    CleanRewardEvents();
    const Ref<UIWelcomeBack> self(this);
    _adCompleted = GameAds::OnRewardedAdCompleted().Add([self] {
        if (UIWelcomeBack* s = self.Get()) s->OnRewardedAdCompleted();
    });
    _adSkipped = GameAds::OnRewardedAdSkipped().Add([self] {
        if (UIWelcomeBack* s = self.Get()) s->OnRewardedAdSkipped();
    });
    // Shown only after both handlers are in place, so a result that arrives during this call is
    // still heard.
    GameAds::ShowRewardedAd(AdPlacement::IdleEarnings);
    TapFeedback();
}

void UIWelcomeBack::OnRewardedAdCompleted() {
    // Both handlers come off before anything is paid, so one video leads to one payment even if a
    // second result is reported.
    CleanRewardEvents();
    GameEvents::TrackRvWatched(AdPlacement::IdleEarnings);
    // Must come before StartCoins: OnCoinTrackReward applies no factor of its own, and without a
    // shower it runs inside that call.
    LevelTally::MultiplyCoins(RewardFactor);
    StartCoins(RewardCoins, CoinPath::Reward);
}

void UIWelcomeBack::OnCoinTrackReward() {
    const int a = RoundToInt(GameOptions::LevelCoins);
    GameOptions::SetCoins(GameOptions::Coins() + a);
    GameEvents::TrackCoinsSource(a, "welcome", "ads");
}

void UIWelcomeBack::OnCoinTrackRewardComplete() {
    CleanCoinEvents();
    MainOnMenu();
}

// A skipped video still pays the plain amount. _claiming stays true and the buttons stay off, so
// the video can't be tried again on this visit.
void UIWelcomeBack::OnRewardedAdSkipped() {
    CleanRewardEvents();
    StartCoins(PlainCoins, CoinPath::Simple);
}

void UIWelcomeBack::CleanRewardEvents() {
    GameAds::OnRewardedAdCompleted().Remove(_adCompleted);
    GameAds::OnRewardedAdSkipped().Remove(_adSkipped);
    _adCompleted = _adSkipped = 0;
}

// --- coins ---------------------------------------------------------------------------------------

void UIWelcomeBack::StartCoins(int count, CoinPath path) {
    // The count only sets how many coins the shower is given, 10 or 30; the amount paid comes from
    // LevelCoins. The path selects the pair of handlers that book the coins and finish the claim.
    CleanCoinEvents();
    const bool reward = path == CoinPath::Reward;
    UICoinCollection* shower = CoinCollection.Get();
    if (!shower) {
        // Without a shower the grant is booked at once, so the screen never waits on a missing picture.
        reward ? OnCoinTrackReward() : OnCoinTrackSimple();
        reward ? OnCoinTrackRewardComplete() : OnCoinTrackSimpleComplete();
        return;
    }
    const Ref<UIWelcomeBack> self(this);
    shower->Count = count;
    // Remembers the shower that carries the handlers, so CleanCoinEvents removes them from that
    // one even if CoinCollection is changed later.
    _coinSource = CoinCollection;
    _coinsTrack = shower->OnCoinsTrack.Add([self, reward] {
        UIWelcomeBack* s = self.Get();
        if (!s) return;
        // Booked once per shower: the handler leaves as it books.
        if (UICoinCollection* c = s->_coinSource.Get()) c->OnCoinsTrack.Remove(s->_coinsTrack);
        s->_coinsTrack = 0;
        reward ? s->OnCoinTrackReward() : s->OnCoinTrackSimple();
    });
    _coinsComplete = shower->OnComplete.Add([self, reward] {
        if (UIWelcomeBack* s = self.Get())
            reward ? s->OnCoinTrackRewardComplete() : s->OnCoinTrackSimpleComplete();
    });
    // Spawned last, so both handlers are already listening when the first coin is reported.
    shower->Spawn();
}

// Can be called at any stage: with no source set it only clears the ids, as happens on the path
// without a shower.
void UIWelcomeBack::CleanCoinEvents() {
    if (UICoinCollection* c = _coinSource.Get()) {
        c->OnCoinsTrack.Remove(_coinsTrack);
        c->OnComplete.Remove(_coinsComplete);
    }
    _coinsTrack = _coinsComplete = 0;
    _coinSource = nullptr;
}

void UIWelcomeBack::TapFeedback() {
    GameBase::DoVibrate();
    GameBase::DoSoundTap();
}

// The last step of either claim; when there is no Main instance, nothing is opened.
void UIWelcomeBack::MainOnMenu() {
    if (Main* main = Main::Instance()) main->OnMenu();
}

}  // namespace shark
