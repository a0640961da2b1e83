/*
 * Carries a finished level from its verdict to the next screen. Show resets the per-showing flags,
 * judges the level, fills the labels and, on a win, commits the outcome before any button is
 * pressed. From there the player leaves through OnSkip, or through a claim that ends in
 * StartCoins, whose completion handlers pass control to Main. A revive instead returns to Main
 * with nothing committed. _leaving admits one exit per showing and _firedEndStuff one commit, and
 * both are cleared only in Show, so each showing has to begin there. Ad and shower handlers are
 * tracked by id so they can be removed after use.
 */
#include "screens/UIEndGame.h"

#include <algorithm>
#include <string>

#include "core/CResources.h"
#include "core/GameAds.h"
#include "core/GameBase.h"
#include "core/GameConfig.h"
#include "core/GameEvents.h"
#include "core/GameOptions.h"
#include "core/GamePurchase.h"
#include "core/GameSounds.h"
#include "core/GlobeLink.h"
#include "core/LevelTally.h"
#include "core/Main.h"
#include "core/Rounding.h"
#include "platform/Log.h"
#include "platform/PublisherKit.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "screens/UICoinCollection.h"
#include "screens/UINewUnlock.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UIEndGame, "UIEndGame")

namespace {

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

void SetShown(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// For component references the switch acts on the whole owning object, not on the component alone.
// An empty reference is passed over.
template <typename T>
void SetShown(const Ref<T>& r, bool shown) {
    if (T* c = r.Get()) c->GetGameObject().SetActive(shown);
}

// A non-template overload wins over the template for the same argument, so a Ref<GameObject> lands
// here and the object itself is switched.
void SetShown(const Ref<GameObject>& r, bool shown) {
    SetShown(r.Get(), shown);
}

void SetText(const Ref<Text>& r, std::string text) {
    if (Text* t = r.Get()) t->SetText(std::move(text));
}

void SetInteractable(const Ref<Button>& r, bool on) {
    if (Button* b = r.Get()) b->SetInteractable(on);
}

// Levels whose win asks the player to rate the game: early enough to catch a happy player, spaced so
// the question does not nag.
bool AsksForRating(int mission) {
    // The number compared is the mission after the commit, as Show calls this last: a stored
    // mission of 2 becomes 3 on the win, and 3 asks.
    return mission == 3 || mission == 15 || mission == 40 || mission == 80;
}

}  // namespace

void UIEndGame::Describe(ComponentFields<UIEndGame>& f) {
    f.Add("Effect", &UIEndGame::Effect)
        .Add("ScoreNormal", &UIEndGame::ScoreNormal)
        .Add("ScoreRecord", &UIEndGame::ScoreRecord)
        .Add("BestRecord", &UIEndGame::BestRecord)
        .Add("Score", &UIEndGame::Score)
        .Add("ComboText", &UIEndGame::ComboText)
        .Add("Reason", &UIEndGame::Reason)
        .Add("Missions", &UIEndGame::Missions)
        .Add("Coins", &UIEndGame::Coins)
        .Add("CoinCollection", &UIEndGame::CoinCollection)
        .Add("Revive", &UIEndGame::Revive)
        .Add("Skip", &UIEndGame::Skip)
        .Add("Claim", &UIEndGame::Claim)
        .Add("ClaimMore", &UIEndGame::ClaimMore)
        .Add("ReviveTimer", &UIEndGame::ReviveTimer)
        .Add("Open", &UIEndGame::Open)
        .Add("OpenContainer", &UIEndGame::OpenContainer)
        .Add("PreviewAtlas", &UIEndGame::PreviewAtlas)
        .Add("WellDone", &UIEndGame::WellDone)
        .Add("YouFailed", &UIEndGame::YouFailed);
}

void UIEndGame::Awake() {
    const Ref<UIEndGame> self(this);
    // Each click handler keeps a Ref and resolves it when clicked, rather than holding a raw this,
    // so a click after the component is gone does nothing. Buttons missing from the scene get no
    // handler.
    auto bind = [&self](const Ref<Button>& button, void (UIEndGame::*handler)()) {
        if (Button* b = button.Get()) {
            b->OnClick.Add([self, handler] {
                if (UIEndGame* s = self.Get()) (s->*handler)();
            });
        }
    };
    bind(Revive, &UIEndGame::OnRevive);
    bind(Skip, &UIEndGame::OnSkip);
    bind(Claim, &UIEndGame::OnClaim);
    bind(ClaimMore, &UIEndGame::OnClaimMore);
}

void UIEndGame::OnDisable() {
    // The screen goes away with the fade; a timer of this showing must not fire behind the next one.
    StopReviveTimer();
    _claimDelay.Kill();
}

// The ad notifications belong to GameAds and the shower is a separate component, so both could
// still hold this screen's handlers after it is gone.
void UIEndGame::OnDestroy() {
    CleanRewardEvents();
    CleanCoinEvents();
}

void UIEndGame::Show() {
    // 1. The new-skin progress widget.
    if (GameConfig::ABNewUnlock()) NewUnlockShow();

    // 2. A fresh showing.
    _firedEndStuff = false;
    // Cleared before the outcome is worked out, because Show itself may call OnSkip further down,
    // and a flag left over from the last showing would block it.
    _leaving = false;
    _reviveRequested = false;
    // Taken before the commit moves the mission on, so analytics sent later still name the level
    // just played: with 4 stored this is 5, and it stays 5 after a win stores 5.
    _currentMission = GameOptions::Mission() + 1;
    StopReviveTimer();
    _claimDelay.Kill();

    // 3. The outcome. A gold bonus level has no goal to miss.
    IMissionJudge* judge = MissionJudgeLink::Get();
    // Without a judge the level counts as not passed.
    bool win = judge && judge->Check();
    const bool boss = GameOptions::LevelIsBoss();
    // The order of these two overrides matters. A living boss turns a passed check into a loss,
    // and the gold rule comes last, so it has the final word.
    if (boss && !GameOptions::LevelBossEaten) win = false;
    if (GameOptions::LevelIsGold) win = true;
    _won = win;
    GameSounds::Play(win ? GameSound::LevelWon : GameSound::LevelLost);

    // 4.
    SetButtonsInteractable(true);
    // Hidden by default; only the statistics step brings it back, for a loss on a normal level
    // that was not caused by a hunter.
    SetShown(Reason, false);

    // 5. Buttons, headline and the completion bonus.
    if (win) {
        SetInteractable(Claim, true);
        SetInteractable(ClaimMore, true);
        GameEvents::TrackRvImpression(AdPlacement::MultiplyCoins);
        // With a video ready the plain claim starts hidden. It returns at once when ads are
        // disabled, otherwise after ClaimDelay.
        if (GameAds::HasRewardedAd()) {
            SetShown(Claim, false);
            if (Button* more = ClaimMore.Get()) {
                more->GetGameObject().SetActive(true);
                more->SetEnabled(true);
                more->SetInteractable(true);
            }
            if (GamePurchase::AdsDisabled) {
                EnableClaim();
            } else {
                _claimDelay = Tweens::DelayedCall(ClaimDelay, [self = Ref<UIEndGame>(this)] {
                                  // EnableClaim only makes the button visible; it was already made
                                  // pressable above. OnDisable kills this delay, so it cannot
                                  // reveal the button in a later showing.
                                  if (UIEndGame* s = self.Get()) s->EnableClaim();
                              }).SetLink([life = Life()] { return life->Alive; });
            }
        } else {
            // No video to offer: the multiplied claim is not shown at all, rather than a button that
            // looks live but cannot be pressed.
            SetShown(Claim, true);
            if (Button* more = ClaimMore.Get()) {
                more->SetInteractable(false);
                more->SetEnabled(false);
                more->GetGameObject().SetActive(false);
            }
        }
        // A won level has no skip: the way out is one of the two claims, so the coins are paid on
        // each path.
        SetShown(Skip, false);
        SetShown(Coins, true);
        SetShown(Effect, true);
        SetText(ScoreNormal, ToUpper(GameOptions::MissionName()) + "\nCOMPLETED!");
        LevelTally::CreditCoins(boss ? BossBonus : LevelBonus);
    } else {
        SetShown(Claim, false);
        SetShown(ClaimMore, false);
        SetShown(Skip, true);
        SetText(ScoreNormal, "\nYOU FAIL!");
        SetShown(Coins, false);
        SetShown(Effect, false);
    }

    // 6.
    Log::Info(Str("[end] End level: ", TrueFalse(GameOptions::LevelKilledByHunter), "/", TrueFalse(win)));

    // 7. Statistics.
    std::string stats;
    if (!boss) {
        if (win) {
            stats = Str("<color=#F9D041>Score: ", GameOptions::LevelScore, "</color>");
            const int distance = GameOptions::LevelDistance();
            // Short distances are left out: 100 gives no line, 101 does.
            if (distance > 100) stats += Str("\n<size=8>Distance: ", distance, " km</size>");
            stats += Str("\n<size=8>Fish caught: ", GameOptions::LevelFishes, "</size>");
            if (GameOptions::LevelSharks >= 1)
                stats += Str("\n<size=8>Shark caught: ", GameOptions::LevelSharks, "</size>");
        } else if (!GameOptions::LevelKilledByHunter) {
            SetShown(Reason, true);
        }
    } else if (win) {
        stats = Str("Score: ", GameOptions::LevelFishes, "\n<size=8>Fish caught: ", GameOptions::LevelFishes,
                    "</size>");
    }
    // Written even when empty, as after a loss, so the statistics of an earlier showing do not
    // stay on the label.
    SetText(Score, stats);

    // 8. Record, against the best stored before this level.
    const bool newRecord = win && GameOptions::LevelScore > GameOptions::HighFishScore();
    // The stored best has to be read before the commit at the end of Show, which stores this
    // level's score. The comparison above is strict, so equalling a best of 500 shows "Best: 500"
    // and no record mark.
    if (win) SetText(BestRecord, Str("Best: ", GameOptions::HighFishScore()));
    SetShown(BestRecord, win && !newRecord);
    SetShown(ScoreRecord, newRecord);

    // 9. The sea creature this group of levels brings.
    const std::optional<std::string> creature = GameOptions::Open();
    // All three conditions are needed; the optional is dereferenced only after it has been tested.
    if (win && GameOptions::LevelIsOpen() && creature) {
        if (Image* open = Open.Get()) open->Sprite = *creature;
        SetShown(OpenContainer, true);
    } else {
        SetShown(OpenContainer, false);
    }

    // 10. The revive offer.
    _canRevive = false;
    // One revive per level, and none for a boss. _canRevive has just been cleared, so a skip made
    // from this block is tracked as "no_thanks".
    if (!win && !GameOptions::LevelRevived && !boss) {
        GameEvents::TrackRvImpression(AdPlacement::Revive);
        if (GameAds::HasRewardedAd()) {
            _canRevive = true;
        } else if (GameConfig::ABSkipGiveUp()) {
            // With no video to offer, the screen leaves from inside Show. The remaining steps
            // still run, and the later OnSkip calls return at once because _leaving is set.
            OnSkip();
        }
    }
    SetShown(Revive, _canRevive);
    // Started only with an offer on screen; when it runs out, the offer is withdrawn.
    if (_canRevive) StartReviveTimer();

    // 11. Nothing left to offer after a used revive.
    if (!win && GameOptions::LevelRevived && GameConfig::ABSkipGiveUp()) OnSkip();

    // 12.
    SetText(ComboText, "");
    SetShown(Missions, false);

    // 13. Boss level.
    if (boss) {
        Log::Info(Str("[boss] End Boss Level: ", GameOptions::Boss(),
                      " finish: ", TrueFalse(GameOptions::LevelBossEaten)));
        // A lost boss level has no revive offer, so under ABSkipGiveUp there is nothing to wait
        // for and the screen leaves at once.
        if (!GameOptions::LevelBossEaten) {
            SetText(Score, "");
            SetText(BestRecord, "");
            if (GameConfig::ABSkipGiveUp()) OnSkip();
        }
    }

    // 14. Result pictures.
    const bool pictures = GameConfig::ABEndV2();
    SetShown(WellDone, pictures && win);
    SetShown(YouFailed, pictures && !win);

    // 15.
    if (GameConfig::ABNewUnlock() && win && GameOptions::Mission() > GameConfig::ABNewUnlockLevel)
        NewUnlockAdvance();

    // 16. A won level is committed at once; a few of them ask for a rating.
    if (win) {
        // Comes last because it changes what the steps above read: it advances the mission, stores
        // the high score and clears the gold mark. Both new-skin checks therefore compare the
        // mission as it was before the win.
        ApplyEndGameStuff();
        if (AsksForRating(GameOptions::Mission()) && PublisherKit::ManagerExists())
            PublisherKit::ShowRateUsPopup();
    }
}

// Commits by asking the judge again instead of reading _won, so the judge must still give this
// level's answer when a button gets here. On a won level Show has already run it, and the call
// from a claim button returns at the guard.
void UIEndGame::ApplyEndGameStuff() {
    if (_firedEndStuff) return;
    StopReviveTimer();
    // The totals below are added to what is stored, so a second run would count the same distance
    // and sharks twice.
    _firedEndStuff = true;

    if (!GameOptions::LevelIsGold) GameEvents::TrackEndGame();

    IMissionJudge* judge = MissionJudgeLink::Get();
    const bool passed = judge && judge->Check();
    if (GameOptions::LevelIsGold || passed) {
        bool retry = false;
        if (GameOptions::LevelIsBoss()) {
            // The goal can be met while the boss is still alive. The mission and the boss number
            // then stay where they are and the level is marked for a retry.
            if (GameOptions::LevelBossEaten) {
                GameOptions::SetMission(GameOptions::Mission() + 1);
                GameOptions::SetBoss(GameOptions::Boss() + 1);
            } else {
                retry = true;
            }
        } else {
            GameOptions::SetMission(GameOptions::Mission() + 1);
        }
        // Written on both outcomes, so a pass also clears a retry mark left by an earlier loss.
        GameOptions::SetLevelRetry(retry);
        GameOptions::SetHighFishScore(GameOptions::LevelScore);
    } else {
        GameOptions::SetLevelRetry(true);
    }

    if (IGlobe* globe = GlobeLink::Get()) globe->SavePosition();

    GameOptions::SetTravelDistance(GameOptions::TravelDistance() + GameOptions::LevelDistance());
    GameOptions::SetSharksKill(GameOptions::SharksKill() + GameOptions::LevelSharks);

    // Rounded to hundreds: the dashboards bucket the amounts.
    GameEvents::TrackDesignEvent("endgame_reward_coins",
                                 static_cast<float>(100 * RoundToInt(GameOptions::LevelCoins / 100.0)));
    GameEvents::TrackDesignEvent("endgame_total_coins",
                                 static_cast<float>(100 * (GameOptions::Coins() / 100)));

    // Cleared only after the tracking and the pass test above have read it.
    GameOptions::LevelIsGold = false;
}

// --- buttons -------------------------------------------------------------------------------------

void UIEndGame::OnRevive() {
    // One request per showing: the revive video is offered once.
    if (!_canRevive || _reviveRequested || _leaving) return;
    _reviveRequested = true;
    // Locks every button while the video is up, so Skip cannot commit the loss while a revive is
    // pending.
    SetButtonsInteractable(false);
    // Otherwise the countdown could end during the video and, under ABSkipGiveUp, leave the
    // screen.
    StopReviveTimer();
    GameEvents::TrackRvClicked(AdPlacement::Revive);
    // Subscribed before the video is requested, so a result raised during the call itself is still
    // heard.
    AddRewardEvents(&UIEndGame::OnReviveRewardedAdCompleted, &UIEndGame::OnReviveRewardedAdSkipped);
    GameAds::ShowRewardedAd(AdPlacement::Revive);
    TapFeedback();
}

// The loss is not committed here and _leaving stays false: the level goes on, and its next end is
// judged by a new Show. The buttons stay locked until then.
void UIEndGame::OnReviveRewardedAdCompleted() {
    GameEvents::TrackRvWatched(AdPlacement::Revive);
    CleanRewardEvents();
    OnSkipHide();
    if (Main* main = Main::Instance()) main->OnRevive();
}

// The offer is spent: _reviveRequested stays set and the timer is not restarted. The player goes
// on with Skip, or leaves at once under ABSkipGiveUp.
void UIEndGame::OnReviveRewardedAdSkipped() {
    CleanRewardEvents();
    SetButtonsInteractable(true);
    OnSkipHide();
    if (GameConfig::ABSkipGiveUp()) OnSkip();
}

void UIEndGame::OnReviveTimerOut() {
    OnSkipHide();
    if (GameConfig::ABSkipGiveUp()) OnSkip();
}

// Reached from the button, from Show, from the revive timeout and from a closed revive video;
// _leaving lets the first of them through.
void UIEndGame::OnSkip() {
    if (_leaving) return;
    _leaving = true;
    SetButtonsInteractable(false);
    // Before Main is called, so the map and the next screen are worked out from the committed
    // mission and retry mark.
    ApplyEndGameStuff();
    MainOnEndRegenerateMap();
    GameEvents::TrackGameUI(_canRevive ? "skip_revive" : "no_thanks", _currentMission);
    TapFeedback();
    MainOnMenuOrNewSkin(AdPlacement::Fail, false);
}

void UIEndGame::OnClaim() {
    if (_leaving) return;
    _leaving = true;
    SetButtonsInteractable(false);
    ApplyEndGameStuff();
    MainOnEndRegenerateMap();
    // Decided before the shower starts: without a shower the screen moves on inside StartCoins.
    _showAds = GameOptions::NeedShowInterstitialAd();
    // PlainCoins sets only how many coins fly. The amount paid comes from LevelCoins when the
    // shower arrives.
    StartCoins(PlainCoins, CoinPath::Simple);
    GameEvents::TrackGameUI("no_thanks", _currentMission);
    TapFeedback();
    GameEvents::TrackDesignEvent("endgame", "claim");
}

void UIEndGame::OnClaimMore() {
    if (_leaving) return;
    // Set before the video starts. Finished or closed early, the video leads to a coin shower and
    // out, so there is no return to the buttons.
    _leaving = true;
    SetButtonsInteractable(false);
    ApplyEndGameStuff();
    MainOnEndRegenerateMap();
    GameEvents::TrackRvClicked(AdPlacement::MultiplyCoins);
    AddRewardEvents(&UIEndGame::OnRewardedAdCompleted, &UIEndGame::OnRewardedAdSkipped);
    GameAds::ShowRewardedAd(AdPlacement::MultiplyCoins);
    TapFeedback();
    GameEvents::TrackDesignEvent("endgame", "more");
}

void UIEndGame::OnRewardedAdCompleted() {
    GameEvents::TrackRvWatched(AdPlacement::MultiplyCoins);
    CleanRewardEvents();
    StartCoins(RewardCoins, CoinPath::Reward);
}

// Closing the video early costs only the multiplier; the plain amount is still paid.
void UIEndGame::OnRewardedAdSkipped() {
    CleanRewardEvents();
    // The player just sat through part of a video: no interstitial on top of it.
    _showAds = false;
    StartCoins(PlainCoins, CoinPath::Simple);
}

// --- coins ---------------------------------------------------------------------------------------

void UIEndGame::OnCoinTrackSimple() {
    const int a = RoundToInt(GameOptions::LevelCoins);
    GameOptions::SetCoins(GameOptions::Coins() + a);
    GameEvents::TrackCoinsSource(a, "endgame", "level");
}

// The flag is inverted because Main takes "skip the interstitial": after a closed video _showAds
// is false, so true is passed.
void UIEndGame::OnCoinTrackSimpleComplete() {
    CleanCoinEvents();
    MainOnMenuOrNewSkin(AdPlacement::PostLevel, !_showAds);
}

void UIEndGame::OnCoinTrackReward() {
    // Rounded before multiplying, so the reward is exactly three times the plain amount: 100.4
    // gives 100 and then 300, not 301.
    const int a = RewardFactor * RoundToInt(GameOptions::LevelCoins);
    GameOptions::SetCoins(GameOptions::Coins() + a);
    GameEvents::TrackCoinsSource(a, "endgame", "ads");
}

// The player has just watched a full video, so the interstitial is skipped whatever _showAds says.
void UIEndGame::OnCoinTrackRewardComplete() {
    CleanCoinEvents();
    MainOnMenuOrNewSkin(AdPlacement::Endgame, true);
}

void UIEndGame::StartCoins(int count, CoinPath path) {
    // Drops handlers left from an earlier shower, which would otherwise book a second grant when
    // this one arrives.
    CleanCoinEvents();
    const bool reward = path == CoinPath::Reward;
    UICoinCollection* shower = CoinCollection.Get();
    if (!shower) {
        // Without a shower the grant is booked at once, so the screen never waits on a missing picture.
        if (reward) {
            // Same order as with a shower: book first, then leave, so Main takes over with the new
            // balance already stored.
            OnCoinTrackReward();
            OnCoinTrackRewardComplete();
        } else {
            OnCoinTrackSimple();
            OnCoinTrackSimpleComplete();
        }
        return;
    }
    const Ref<UIEndGame> self(this);
    shower->Count = count;
    // Remembers which shower holds the handlers, so they are removed from that one even if
    // CoinCollection is changed meanwhile.
    _coinSource = CoinCollection;
    _coinsTrack = shower->OnCoinsTrack.Add([self, reward] {
        UIEndGame* s = self.Get();
        if (!s) return;
        // Booked once per shower: the handler leaves as it books.
        if (UICoinCollection* c = s->_coinSource.Get()) c->OnCoinsTrack.Remove(s->_coinsTrack);
        s->_coinsTrack = 0;
        reward ? s->OnCoinTrackReward() : s->OnCoinTrackSimple();
    });
    // This handler is removed by CleanCoinEvents, which both completion methods call before they
    // hand over to Main.
    _coinsComplete = shower->OnComplete.Add([self, reward] {
        if (UIEndGame* s = self.Get())
            reward ? s->OnCoinTrackRewardComplete() : s->OnCoinTrackSimpleComplete();
    });
    // Both handlers are in place before the shower starts, so neither the arrival nor the finish
    // can be missed.
    shower->Spawn();
}

void UIEndGame::CleanCoinEvents() {
    if (UICoinCollection* c = _coinSource.Get()) {
        c->OnCoinsTrack.Remove(_coinsTrack);
        c->OnComplete.Remove(_coinsComplete);
    }
    // Zero ids and an empty source mean nothing is subscribed, which makes repeated calls
    // harmless.
    _coinsTrack = _coinsComplete = 0;
    _coinSource = nullptr;
}

// --- small operations ----------------------------------------------------------------------------

void UIEndGame::SetButtonsInteractable(bool interactable) {
    SetInteractable(Revive, interactable);
    SetInteractable(Skip, interactable);
    SetInteractable(Claim, interactable);
    SetInteractable(ClaimMore, interactable);
}

void UIEndGame::EnableClaim() {
    SetShown(Claim, true);
}

// Hides the Revive button alone; Skip stays visible, so the player still has a way out.
void UIEndGame::OnSkipHide() {
    SetShown(Revive, false);
}

void UIEndGame::AddRewardEvents(void (UIEndGame::*completed)(), void (UIEndGame::*skipped)()) {
    // Revive and ClaimMore listen to the same two ad notifications. Clearing first keeps a single
    // pair of handlers, so one video cannot set off both flows.
    CleanRewardEvents();
    const Ref<UIEndGame> self(this);
    _adCompleted = GameAds::OnRewardedAdCompleted().Add([self, completed] {
        if (UIEndGame* s = self.Get()) (s->*completed)();
    });
    _adSkipped = GameAds::OnRewardedAdSkipped().Add([self, skipped] {
        if (UIEndGame* s = self.Get()) (s->*skipped)();
    });
}

// Both handlers go together whichever result came, since one video ends in one of them.
void UIEndGame::CleanRewardEvents() {
    GameAds::OnRewardedAdCompleted().Remove(_adCompleted);
    GameAds::OnRewardedAdSkipped().Remove(_adSkipped);
    _adCompleted = _adSkipped = 0;
}

void UIEndGame::StartReviveTimer() {
    StopReviveTimer();
    const Ref<UIEndGame> self(this);
    auto timeOut = [self] {
        if (UIEndGame* s = self.Get()) s->OnReviveTimerOut();
    };
    // The image doubles as the clock: its fill runs evenly from 1 to 0, so half is left after 3.5
    // of the 7 seconds. Without the image a plain delay keeps the same time limit.
    if (Image* timer = ReviveTimer.Get()) {
        timer->FillAmount = 1.0f;
        _reviveTimer = UiTweens::Fill(*timer, 0.0f, ReviveSeconds).SetEase(Ease::Linear).OnComplete(timeOut);
    } else {
        _reviveTimer = Tweens::DelayedCall(ReviveSeconds, timeOut);
    }
    _reviveTimer.SetLink([life = Life()] { return life->Alive; });
}

void UIEndGame::StopReviveTimer() {
    _reviveTimer.Kill();
}

void UIEndGame::TapFeedback() {
    GameBase::DoVibrate();
    GameBase::DoSoundTap();
}

void UIEndGame::MainOnEndRegenerateMap() {
    if (Main* main = Main::Instance()) main->OnEndRegenerateMap();
}

void UIEndGame::MainOnMenuOrNewSkin(const std::string& location, bool skipInter) {
    // A bar still counting up is stored first: the screen flow reads it to decide on the claim screen.
    if (GameObject* widget = _newUnlock.Get())
        if (auto* bar = widget->GetComponent<UINewUnlock>()) bar->FinishStep();
    if (Main* main = Main::Instance()) main->OnMenuOrNewSkin(location, skipInter);
}

// --- new-skin progress widget --------------------------------------------------------------------

void UIEndGame::NewUnlockShow() {
    if (!_newUnlockTried) {
        // Set before the attempt, so a missing template is looked up and logged once, not at each
        // showing.
        _newUnlockTried = true;
        GameObject* widget = CResources::Instantiate(NewUnlockTemplate, &GetTransform());
        if (!widget) {
            Log::Warning(Str("[end] new-skin widget: no template \"", NewUnlockTemplate, "\"; not shown"));
            return;
        }
        if (auto* bar = widget->GetComponent<UINewUnlock>()) bar->SetPosition(10.0f, 140.0f);
        _newUnlock = Ref<GameObject>(widget);
    }
    GameObject* widget = _newUnlock.Get();
    if (!widget) return;
    if (auto* bar = widget->GetComponent<UINewUnlock>()) bar->UpdateUI();
    // The mission must be strictly above the threshold: with a threshold of 5, mission 5 hides the
    // widget and mission 6 shows it.
    widget->SetActive(GameOptions::NewUnlockHasSkin() &&
                      GameOptions::Mission() > GameConfig::ABNewUnlockLevel);
}

void UIEndGame::NewUnlockAdvance() {
    // A hidden bar (every special skin owned) has no progress to make.
    GameObject* widget = _newUnlock.Get();
    if (widget && widget->ActiveInHierarchy())
        if (auto* bar = widget->GetComponent<UINewUnlock>()) bar->MoveUI();
}

}  // namespace shark
