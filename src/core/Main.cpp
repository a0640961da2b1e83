/*
 * Moves the game between its screens: taps, the shark's end-of-game callback and ad callbacks all
 * end in SetActive, which fades the old screen out and the new one in. The profile and level flags
 * in GameOptions decide what the menu offers, while GameBase::Pause and InMenu decide which
 * requests are accepted. A level goes through OnStartGame and OnEndGame and returns by OnMenu,
 * which rebuilds the menu's mission panel before it applies the gold state. The shark, map,
 * boosters and camera are reached through links that may be empty, and those steps are then
 * skipped. Banner height is stored at once and laid out in LateUpdate.
 */
#include "core/Main.h"

#include <algorithm>
#include <cctype>

#include "core/BoostersLink.h"
#include "core/CResources.h"
#include "core/ChunkStreamerLink.h"
#include "core/FishReleaseLink.h"
#include "core/GameAds.h"
#include "core/GameBase.h"
#include "core/GameColors.h"
#include "core/GameConfig.h"
#include "core/GameEvents.h"
#include "core/GameOptions.h"
#include "core/GamePlatform.h"
#include "core/GamePurchase.h"
#include "core/LevelTally.h"
#include "core/LevelTrack.h"
#include "core/MainCameraLink.h"
#include "core/NewSkinWidgets.h"
#include "core/PlayerSharkLink.h"
#include "core/ShowAfterMission.h"
#include "core/TouchControlsLink.h"
#include "core/UIUpgradeButton.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace shark {

SHARK_REGISTER_COMPONENT(Main, "Main")

namespace {

Ref<Main> instance;

// The banner's space at the bottom of the layout, as the ads see it.
struct BannerSpace final : IBannerSpace {
    void SetBottom(float height) override { Main::SetBottom(height); }
};
// Has static lifetime because the link stores only a raw pointer to it. It holds no state; the
// height ends up in Main's static field.
BannerSpace bannerSpace;

const Statics::Registrar reg("Main", &Main::ResetStatics);

// Works byte by byte and takes unsigned char, because toupper is undefined for the negative values
// a plain char can hold in non-ASCII text. Multi-byte letters are therefore not converted as
// letters.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void SetActiveIf(const Ref<GameObject>& o, bool active) {
    if (GameObject* g = o.Get()) g->SetActive(active);
}

}  // namespace

// Ties the scene's field names to the members. Awake already reads TapSound and the two bonus
// buttons, so they must be filled by then. A reference may stay empty: the code below checks each
// one before using it.
void Main::Describe(ComponentFields<Main>& f) {
    f.Add("MainContainer", &Main::MainContainer)
        .Add("Menu", &Main::Menu)
        .Add("InGame", &Main::InGame)
        .Add("End", &Main::End)
        .Add("Back", &Main::Back)
        .Add("Shop", &Main::Shop)
        .Add("Shop2", &Main::Shop2)
        .Add("Options", &Main::Options)
        .Add("Enviroment", &Main::Enviroment)
        .Add("NewSkinUnlock", &Main::NewSkinUnlock)
        .Add("StartButton", &Main::StartButton)
        .Add("Level", &Main::Level)
        .Add("Levels", &Main::Levels)
        .Add("Buttons", &Main::Buttons)
        .Add("ShopButton", &Main::ShopButton)
        .Add("BonusTitle", &Main::BonusTitle)
        .Add("BonusStart", &Main::BonusStart)
        .Add("BonusSkip", &Main::BonusSkip)
        .Add("UpgradeEnergy", &Main::UpgradeEnergy)
        .Add("UpgradeShoal", &Main::UpgradeShoal)
        .Add("UpgradeBonus", &Main::UpgradeBonus)
        .Add("TapSound", &Main::TapSound);
}

Main::~Main() = default;

Main* Main::Instance() {
    return instance.Get();
}

// The banner height is static and outlives a single Main, so it has to be cleared here together
// with the instance.
void Main::ResetStatics() {
    instance.Reset();
    _bottomHeight = 0.0f;
}

// --- lifecycle ---

void Main::Awake() {
    // From here on the links hold raw pointers to this object and to the banner adapter; OnDestroy
    // has to take them out again.
    instance = Ref<Main>(this);
    ScreenFlowLink::Use(this);
    BannerSpaceLink::Use(&bannerSpace);
    if (!TapSound.empty()) {
        _audio = std::make_unique<AudioSource>();
        _audio->SetClip(Audio::LoadClip(TapSound));
    }
    // The height may have been set while no Main existed, when SetBottom had nobody to flag, so
    // the first LateUpdate lays it out in any case.
    _bottomNeedUpdate = true;
    if (Button* b = BonusStart.Get()) b->OnClick.Add([this] { OnBonusStart(); });
    if (Button* b = BonusSkip.Get()) b->OnClick.Add([this] { OnBonusSkip(); });
}

void Main::OnDestroy() {
    // Each slot is cleared only if it still holds this object's entry, so a Main that has already
    // taken over is not unhooked by the old one going away.
    if (instance.Get() == this) instance.Reset();
    if (ScreenFlowLink::Get() == this) ScreenFlowLink::Reset();
    if (BannerSpaceLink::Get() == &bannerSpace) BannerSpaceLink::Reset();
    // The handler captures this without a life check, so it must not stay registered after the
    // object is gone.
    if (_interstitialHandler) GameAds::OnInterstitialAdCompleted().Remove(_interstitialHandler);
    // Stops the tweens targeted at this object: a running screen switch and the delayed return of
    // the shark model.
    Tweens::Kill(this);
}

void Main::Start() {
    GameColors::New();
    HideAllScreens();
    if (IPlayerShark* shark = PlayerSharkLink::Get()) {
        // The shark keeps this callback and may outlive Main, so the shared life token is checked
        // before this is touched.
        shark->SetEndGameCallback([life = Life(), this] {
            if (life->Alive) OnEndGame();
        });
        shark->UpdateFishSkin();
    }
    UpdatePostEffect();
    GameBase::DoShowMenu();
    OnYouBack();
    GameColors::SetCameraBg();
    // The menu path has already refreshed the label inside OnMenu, but the welcome-back path has
    // not.
    UpdateMission();
    ReGenerateMap();

    if (GameConfig::ABNewUnlock()) {
        // The progress widget towards the next free skin; its template comes with the skins.
        if (GameObject* menu = Menu.Get()) {
            if (GameObject* w = CResources::Instantiate(NewUnlockTemplate, &menu->GetTransform())) {
                // Kept for OnMenu, which decides the widget's visibility again. An OnMenu call
                // made from OnYouBack above ran before the widget existed and skipped it.
                _newUnlock = Ref<GameObject>(w);
                if (auto* bar = w->GetComponent<INewUnlockBar>()) {
                    bar->SetAutoUpdate(true);
                    bar->SetPosition(10.0f, 140.0f);
                }
                // Out of sight until the first day is passed; the reveal is a screen component, added by
                // name.
                if (auto* reveal =
                        dynamic_cast<IShowAfterMission*>(w->AddComponent(IShowAfterMission::ComponentName)))
                    reveal->SetShowAfterMission(0);
                w->SetActive(GameOptions::NewUnlockHasSkin());
            }
        }
    }
}

void Main::LateUpdate() {
    if (_bottomNeedUpdate) {
        // However often the height changed since the last frame, the container is laid out once.
        _bottomNeedUpdate = false;
        UpdateBottomHeight();
    }
    // Runs every frame in the paused menu, so the video offer follows changes in coins and upgrade
    // levels without being told of them.
    if (GameBase::Pause && InMenu()) CheckUpgradesForAds();
}

// --- screens ---

std::array<GameObject*, 9> Main::Screens() const {
    // Entries may be null. A new screen has to be listed here, or HideAllScreens would leave it
    // visible beside the next one.
    return {Menu.Get(),  InGame.Get(),  End.Get(),        Back.Get(),         Shop.Get(),
            Shop2.Get(), Options.Get(), Enviroment.Get(), NewSkinUnlock.Get()};
}

void Main::HideAllScreens() {
    for (GameObject* s : Screens())
        if (s) s->SetActive(false);
}

std::string Main::ActiveScreenName() const {
    const GameObject* s = _activeCanvas.Get();
    return s ? s->Name() : std::string();
}

// Switches screens as one sequence: fade out, hide, show, fade in. A missing screen changes
// nothing. Asking for the screen already active is allowed: it is hidden and shown again, so its
// Show runs anew, as happens when a gold level is skipped from the menu.
void Main::SetActive(const Ref<GameObject>& screenRef, const char* name) {
    GameObject* screen = screenRef.Get();
    if (!screen) {
        Log::Error(std::string("[main] the game scene has no ") + name + " screen: staying on " +
                   (ActiveScreenName().empty() ? std::string("none") : ActiveScreenName()));
        return;
    }
    Log::Info("[main] screen: " + screen->Name());
    // A switch that is still fading would hide the new screen when its fade-out ends.
    if (_switch) _switch.Kill();

    Sequence seq = Tweens::NewSequence();
    // The target lets OnDestroy kill the sequence, and the life link ends it with the object; its
    // callbacks use this unchecked.
    seq.SetTarget(this).SetLink([life = Life()] { return life->Alive; });
    if (GameObject* old = _activeCanvas.Get()) {
        if (auto* group = old->GetComponent<CanvasGroup>(); group && old->ActiveInHierarchy()) {
            // Taps on a screen that is going away would act on the state it no longer shows.
            group->Interactable = false;
            seq.Append(UiTweens::Fade(*group, 0.0f, FadeOutSeconds).OnComplete([this] { HideAllScreens(); }));
        } else {
            // Also the path after an interrupted switch. If A was fading out towards B when C is
            // requested, B is the recorded screen but not yet active, so A, still half visible, is
            // hidden here at once.
            HideAllScreens();
        }
    }
    // Recorded before anything is visible: InMenu and ActiveScreenName already answer for the new
    // screen while the old one is still fading. This is what makes a second tap on Start fail its
    // InMenu check.
    _activeCanvas = Ref<GameObject>(screen);
    _switching = true;
    if (auto* group = screen->GetComponent<CanvasGroup>()) {
        // Set now, so the screen does not flash at full opacity when it is activated.
        group->Alpha = 0.0f;
        // The screen is activated when its own fade begins, not now; otherwise the HideAllScreens
        // at the end of the fade-out would switch it off again.
        seq.Append(UiTweens::Fade(*group, 1.0f, FadeInSeconds).OnStart([this] { ShowActiveCanvas(); }));
    } else {
        seq.AppendCallback([this] { ShowActiveCanvas(); });
    }
    seq.AppendCallback([this] { _switching = false; });
    _switch = seq;
    UpdateBottomHeight();
}

// Reads the active screen when the sequence gets here instead of capturing it, and does nothing if
// the object has gone.
void Main::ShowActiveCanvas() {
    GameObject* screen = _activeCanvas.Get();
    if (!screen) return;
    screen->SetActive(true);
    // Undoes the lock set when this screen was last faded out; without it a screen could be used
    // only once.
    if (auto* group = screen->GetComponent<CanvasGroup>()) group->Interactable = true;
    // The container is raised by the banner height, so the background is pushed down by the same
    // amount to reach the layout's edge. With a height of 100 the container starts at 100 and the
    // background at -100 relative to it, provided its anchor is at the screen's bottom.
    if (Transform* bg = screen->GetTransform().Find("Bg"))
        if (auto* rect = bg->GetGameObject().GetComponent<RectTransform>())
            rect->SetOffsetMin({rect->OffsetMin().x, -_bottomHeight});
    // Anchors in opposite corners with zero position and size delta make the screen fill its
    // parent exactly, whatever placement the scene gave it.
    if (auto* rect = screen->GetComponent<RectTransform>()) {
        rect->AnchorMin = {0.0f, 0.0f};
        rect->AnchorMax = {1.0f, 1.0f};
        rect->Pivot = {0.5f, 0.5f};
        rect->AnchoredPosition = {0.0f, 0.0f};
        rect->SizeDelta = {0.0f, 0.0f};
    }
    // Comes last, so the screen component finds its object active and already laid out.
    if (auto* s = screen->GetComponent<IScreen>()) s->Show();
}

bool Main::InMenu() const {
    // The null check matters: with no active screen and no menu in the scene, the two null
    // pointers would compare equal.
    return _activeCanvas.Get() != nullptr && _activeCanvas.Get() == Menu.Get();
}

// --- bottom space ---

void Main::SetBottom(float height) {
    // Static, so it works without a Main: the height is kept and the next Main applies it. An
    // unchanged height costs no layout.
    if (height == _bottomHeight) return;
    _bottomHeight = height;
    if (Main* m = Instance()) m->_bottomNeedUpdate = true;
}

void Main::UpdateBottomHeight() {
    if (GameObject* c = MainContainer.Get()) {
        if (auto* rect = c->GetComponent<RectTransform>()) {
            rect->SetOffsetMax({0.0f, 0.0f});
            rect->SetOffsetMin({0.0f, _bottomHeight});
        }
    }
}

// --- transitions ---

void Main::OnYouBack() {
    // Idle coins are only put on offer here, in the level's coin counter; they are not added to
    // the profile. In that case OnMenu has not run yet, so the panel, track and gold state are
    // still to be set up.
    const int idle = GameOptions::GetIdleCoins();
    if (idle <= 0) {
        OnMenu();
    } else {
        LevelTally::SetCoins(static_cast<float>(idle));
        SetActive(Back, "Back");
    }
    if (!GamePurchase::AdsDisabled) GameAds::ShowBanner();
}

// The full return to the menu. Closing the shop or options calls SetActive alone instead, which
// keeps the current panel, gold state and try-skin bubble.
void Main::OnMenu() {
    if (IPlayerShark* shark = PlayerSharkLink::Get()) {
        shark->TweenMaskColor(GameColors::Background(), MenuTintSeconds);
        shark->UpdateFishSkin();
    }
    GameBase::DoBackToMenu();
    SetActive(Menu, "Menu");
    UpdateMission();
    if (GameObject* levels = Levels.Get())
        if (auto* track = levels->GetComponent<ILevelTrack>()) track->Generate();

    // Must come before SetLevelIsGold, which shows or hides the card on the new panel.
    ReplaceMissionPanel();

    if (GameConfig::ABNewUnlock())
        if (GameObject* w = _newUnlock.Get())
            w->SetActive(GameOptions::NewUnlockHasSkin() &&
                         GameOptions::Mission() > GameConfig::ABNewUnlockLevel);

    // One level in each group of ten. If ABGoldLevelNum gave 3, missions 3, 13 and 23 would be
    // gold. Mission 0 is excluded even if the number is 0.
    const bool gold = GameConfig::ABGoldLevel() && GameOptions::Mission() > 0 &&
                      GameOptions::Mission() % 10 == GameConfig::ABGoldLevelNum();
    SetLevelIsGold(gold);

    if (GameOptions::Mission() > 0 && GameConfig::ABTrySkin()) {
        // The old bubble goes before the new roll, so a return to the menu never leaves two of
        // them.
        if (GameObject* old = _trySkin.Get()) Object::Destroy(old);
        _trySkin.Reset();
        // Rolled even for a gold level, so the number of draws here does not depend on the gold
        // state.
        const int r = Random::Range(0, 100);
        if (!gold && r < GameConfig::ABTrySkinPercent()) {
            if (GameObject* menu = Menu.Get()) {
                if (GameObject* bubble = CResources::Instantiate(TrySkinTemplate, &menu->GetTransform())) {
                    _trySkin = Ref<GameObject>(bubble);
                    Transform& t = bubble->GetTransform();
                    t.SetLocalScale(glm::vec3(1.0f));
                    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                    if (auto* b = bubble->GetComponent<ITrySkinBubble>()) b->SetRandomPosition();
                }
            }
        }
    }
}

// Builds a fresh panel on each return, because OnStartGame moves the current one out of the menu,
// and because a boss level needs a different template.
void Main::ReplaceMissionPanel() {
    if (GameObject* old = _mainMission.Get()) Object::Destroy(old);
    // Cleared before the early returns below, so after a failed load MainMission gives null and
    // its callers skip their card step.
    _mainMission.Reset();
    GameObject* menu = Menu.Get();
    if (!menu) return;
    // Mission 9, which players see as level 10, gets the icon template, and so does every tenth
    // after it.
    const char* path = GameOptions::LevelIsBoss() ? MissionIconTemplate : MissionBarTemplate;
    GameObject* panel = CResources::Instantiate(path, &menu->GetTransform());
    if (!panel) {
        Log::Error(std::string("[main] no mission panel: the template \"") + path + "\" did not load");
        return;
    }
    panel->SetName("MissionPanel");
    Transform& t = panel->GetTransform();
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _mainMission = Ref<GameObject>(panel);
    if (IMissionCard* card = MainMission()) {
        card->SetMain();
        card->SetPosition(0.0f, -200.0f);
        if (GameOptions::Mission() == 0) card->HideWindow(0.0f);
    } else {
        Log::Error(std::string("[main] the template \"") + path + "\" has no mission card component");
    }
}

IMissionCard* Main::MainMission() const {
    GameObject* panel = _mainMission.Get();
    return panel ? panel->GetComponent<IMissionCard>() : nullptr;
}

// Swaps the menu between its normal controls and the bonus offer. Each control is set in both
// directions, so the call needs no knowledge of the previous state.
void Main::SetLevelIsGold(bool gold) {
    SetActiveIf(Levels, !gold);
    SetActiveIf(Buttons, !gold);
    SetActiveIf(ShopButton, !gold);
    SetActiveIf(StartButton, !gold);
    if (Button* b = BonusStart.Get()) b->GetGameObject().SetActive(gold);
    if (Button* b = BonusSkip.Get()) b->GetGameObject().SetActive(gold);
    SetActiveIf(BonusTitle, gold);
    if (IMissionCard* card = MainMission()) {
        if (gold) {
            card->HideWindow(0.0f);
        } else if (GameOptions::Mission() > 0) {
            // For mission 0 the card stays as ReplaceMissionPanel left it: hidden.
            card->ShowWindow(0.0f);
        }
    }
    // Stored before the colours are refreshed, so the refresh runs with the new level's flag in
    // place.
    GameOptions::LevelIsGold = gold;
    GameColors::UpdateFishColors();
    if (gold) GameEvents::TrackRvImpression(AdsGoldType);
}

void Main::OnStartGame() {
    // Also guards the path from the rewarded video, whose callback can arrive after the player has
    // left the menu.
    if (!GameBase::Pause || !InMenu()) return;
    if (IPlayerShark* shark = PlayerSharkLink::Get()) {
        // The shop hides the model and brings it back only after a delay; a quick start could
        // otherwise begin with an invisible shark.
        shark->SetModelVisible(true);
        shark->ResetShark();
        shark->SetReviveSafeTime(GameOptions::LevelIsBoss() ? BossStartProtection : StartProtection);
    }
    UpdateMission();
    // The panel stays on screen during play, under the screens, so the end screen covers it.
    if (GameObject* panel = _mainMission.Get()) {
        // The menu is about to be hidden, and a child would vanish with it. Passing false keeps
        // the local placement rather than the world one; being first sibling draws the panel
        // beneath the others.
        panel->GetTransform().SetParent(&GetTransform(), false);
        panel->GetTransform().SetAsFirstSibling();
    }
    // Set before the level starts, and read again by OnEndGame to choose between the end screen
    // and the adventure's way out.
    GameOptions::Adventure = false;
    GameBase::DoStartGame();
    SetActive(InGame, "InGame");
    GameBase::DoVibrate();
}

void Main::OnAdventure() {
    // Unlike OnStartGame this asks only for the pause, not for the menu to be the active screen.
    if (!GameBase::Pause) return;
    GameOptions::Adventure = true;
    GameBase::DoStartGame();
    SetActive(InGame, "InGame");
    TapFeedback();
}

void Main::OnEndGame() {
    // An end reported while the game is already paused is ignored, so totals are not added again.
    if (GameBase::Pause) return;
    GameBase::DoEndGame();
    UpdateMission();
    if (GameOptions::Adventure) {
        // The setter stores a total, so the level's share is added first: 120 saved and 30 scored
        // store 150.
        GameOptions::SetAdventureScore(GameOptions::AdventureScore() + GameOptions::LevelScore);
        GameOptions::SetAdventureTime(GameOptions::AdventureTime() + GameOptions::LevelPlaySeconds());
        if (GameOptions::NeedShowInterstitialAd()) {
            // Zero means not subscribed. The check keeps a second subscription from opening the
            // menu twice.
            if (!_interstitialHandler)
                _interstitialHandler =
                    GameAds::OnInterstitialAdCompleted().Add([this] { OnInterstitialAdCompleted(); });
            // No switch happens here: the screen stays as it is until the completion event calls
            // OnMenu.
            GameAds::ShowInterstitialAd(AdPlacement::PostAdventure);
        } else {
            OnMenu();
        }
    } else {
        SetActive(End, "End");
    }
    GameBase::DoVibrate();
}

void Main::OnInterstitialAdCompleted() {
    // Unsubscribes first, since the event is shared: an interstitial finished later at another
    // place must not bring up the menu. The zeroed id lets the next adventure subscribe again.
    GameAds::OnInterstitialAdCompleted().Remove(_interstitialHandler);
    _interstitialHandler = 0;
    OnMenu();
}

void Main::OnRevive() {
    // One revive for each time the flag is cleared; a further request does nothing.
    if (GameOptions::LevelRevived) return;
    GameOptions::LevelRevived = true;
    IPlayerShark* shark = PlayerSharkLink::Get();
    if (shark) shark->Revive();
    // The pause is lifted directly instead of through DoStartGame, because the same level goes on
    // rather than a new one starting.
    GameBase::Pause = false;
    if (shark) {
        shark->SetBridgeEnabled(true);
        shark->SetControllerEnabled(true);
        shark->SetReviveSafeTime(ReviveProtection);
    }
    if (ITouchControls* touch = TouchControlsLink::Get()) touch->SetTouchControlsEnabled(true);
    if (IBoosters* boosters = BoostersLink::Get()) boosters->MarkGlobeTouchDirty();
    GameColors::Refresh();
    SetActive(InGame, "InGame");
}

void Main::OnBonusStart() {
    if (!GameBase::Pause || !InMenu()) return;
    TapFeedback();
    GameEvents::TrackRvClicked(AdsGoldType);
    // The answer comes later, so the life token is checked first. Without a reward the level is
    // skipped, not offered again: the mission number still moves on.
    GameAds::ShowRewardedAd(AdsGoldType, [life = Life(), this](bool rewarded) {
        if (!life->Alive) return;
        if (rewarded) {
            GameEvents::TrackRvWatched(AdsGoldType);
            OnStartGame();
        } else {
            OnBonusSkip();
        }
    });
}

void Main::OnBonusSkip() {
    // Does not ask for the menu, unlike OnBonusStart.
    if (!GameBase::Pause) return;
    // A skipped gold level counts as passed.
    GameOptions::LevelIsGold = false;
    // Must precede OnMenu, which works out the gold state from the number: with gold at 3,
    // skipping mission 13 gives 14, and the normal controls return.
    GameOptions::SetMission(GameOptions::Mission() + 1);
    GameOptions::SetLevelRetry(false);
    OnMenu();
}

void Main::OnMenuOrNewSkin(const std::string& location, bool skipInter) {
    // With every special skin owned there is nothing to offer, whatever the profile's percentage says.
    if (GameConfig::ABNewUnlock() && GameOptions::NewUnlock() >= 100 && GameOptions::NewUnlockHasSkin()) {
        if (IMissionCard* card = MainMission()) card->HideWindow(0.0f);
        SetActive(NewSkinUnlock, "NewSkinUnlock");
        return;
    }
    OnMenuWithInter(location, skipInter);
}

void Main::OnMenuWithInter(const std::string& location, bool skipInter) {
    if (GamePurchase::AdsDisabled || skipInter) {
        OnMenu();
        return;
    }
    // The menu opens from the callback, so the current screen stays up until the ad call reports
    // back.
    GameAds::ShowInterstitialAd(location, [life = Life(), this] {
        if (life->Alive) OnMenu();
    });
}

void Main::OnNewSkinUnlock() {
    SetActive(NewSkinUnlock, "NewSkinUnlock");
}

void Main::OnNewSkinClose() {
    if (IMissionCard* card = MainMission()) card->ShowWindow(NewSkinPanelSeconds);
    OnMenu();
}

void Main::OnShop() {
    // Checked before the feedback, so a tap during a switch away from the menu gives neither sound
    // nor vibration.
    if (!InMenu()) return;
    TapFeedback();
    if (IPlayerShark* shark = PlayerSharkLink::Get()) shark->SetModelVisible(false);
    SetActive(Shop, "Shop");
}

void Main::OnShopClose() {
    TapFeedback();
    GameEvents::TrackDesignEvent("home", "setskin_" + GameOptions::FishSkin());
    SetActive(Menu, "Menu");
    // The shark is looked up when the delay ends, not now, because the link may have changed or
    // emptied by then.
    Tweens::DelayedCall(ShopModelDelay,
                        [] {
                            if (IPlayerShark* shark = PlayerSharkLink::Get()) shark->SetModelVisible(true);
                        })
        .SetTarget(this)
        .SetLink([life = Life()] { return life->Alive; });
}

void Main::OnShop2() {
    if (!InMenu()) return;
    TapFeedback();
    SetActive(Shop2, "Shop2");
}

void Main::OnShop2Close() {
    TapFeedback();
    SetActive(Menu, "Menu");
}

void Main::OnOptions() {
    if (!InMenu()) return;
    TapFeedback();
    GameEvents::TrackUI("options");
    SetActive(Options, "Options");
}

void Main::OnOptionsClose() {
    TapFeedback();
    SetActive(Menu, "Menu");
}

void Main::OnEnviroment() {
    TapFeedback();
    SetActive(Enviroment, "Enviroment");
}

void Main::OnEnviromentClose() {
    TapFeedback();
    SetActive(Menu, "Menu");
}

void Main::OnLeaderboard() {
    TapFeedback();
    GameEvents::TrackDesignEvent("home", "leaderboard");
    GamePlatform::ShowLeaderboard();
}

void Main::OnRateUs() {
    TapFeedback();
    GameEvents::TrackDesignEvent("home", "rateus");
    GamePlatform::OpenRateUrl();
}

void Main::OnCapture() {
    TapFeedback();
}

void Main::ReGenerateMap() {
    if (IChunkStreamer* map = ChunkStreamerLink::Get()) map->Rebuild();
}

void Main::OnEndRegenerateMap() {
    if (IFishRelease* fish = FishReleaseLink::Get()) fish->RemoveAllFish();
    ReGenerateMap();
}

void Main::UpdateMission() {
    Text* label = Level.Get();
    if (!label) return;
    if (GameOptions::Mission() <= 0) {
        // The first mission shows no level label; from mission 1 on it is switched back on below.
        label->GetGameObject().SetActive(false);
        return;
    }
    label->GetGameObject().SetActive(true);
    label->SetText(Upper(GameOptions::MissionName()));
}

void Main::UpdatePostEffect() {
    // The effect itself belongs to the renderer; this is its switch and its vignette colour.
    if (IMainCamera* camera = MainCameraLink::Get())
        camera->SetPostEffect(GameOptions::QualityHi(), VignetteCyan() ? glm::vec4(0.0f, 1.0f, 1.0f, 1.0f)
                                                                       : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

void Main::DoSoundTap() {
    // There is no source when the scene names no tap sound. The option is read on each tap, so a
    // change takes effect at once.
    if (_audio && GameOptions::Sound()) _audio->Play();
}

void Main::TapFeedback() {
    GameBase::DoVibrate();
    GameBase::DoSoundTap();
}

// --- upgrade offer by video ---

void Main::CheckUpgradesForAds() {
    // Offers one upgrade for a video when none of the three can be bought. The offer is worked out
    // from scratch on each call, so it disappears as soon as a button becomes enabled.
    UIUpgradeButton* energy = UpgradeEnergy.Get();
    UIUpgradeButton* shoal = UpgradeShoal.Get();
    UIUpgradeButton* bonus = UpgradeBonus.Get();
    const std::array<UIUpgradeButton*, 3> buttons{energy, shoal, bonus};
    std::array<bool, 3> hadOffer{};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        // Remembers who had the offer before clearing it, so that only buttons whose state may
        // have changed are redrawn below.
        hadOffer[i] = buttons[i]->UseAds;
        buttons[i]->UseAds = false;
    }
    const bool anyAffordable =
        (energy && energy->IsEnabled()) || (shoal && shoal->IsEnabled()) || (bonus && bonus->IsEnabled());
    if (!anyAffordable) {
        // The lowest upgrade is the one worth a video; ties keep energy, then shoal.
        UIUpgradeButton* chosen = energy;
        int level = GameOptions::UPowerLevel();
        // Strict comparisons settle ties by order: levels 4, 3, 3 for energy, shoal and bonus
        // choose shoal, and 3, 3, 3 choose energy.
        if (GameOptions::UFishLevel() < level) {
            chosen = shoal;
            level = GameOptions::UFishLevel();
        }
        if (GameOptions::UBonusLevel() < level) chosen = bonus;
        // The chosen button may be missing from the scene; then no button gets the offer, and the
        // choice does not pass to another.
        if (chosen) chosen->UseAds = true;
        // The chosen button, and any that just lost the offer: its badge would promise a video the
        // tap no longer plays.
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i] && (buttons[i] == chosen || hadOffer[i])) buttons[i]->UpdateUI();
        return;
    }
    // Something is affordable, so every offer was withdrawn above and all present buttons are
    // redrawn.
    for (UIUpgradeButton* b : buttons)
        if (b) b->UpdateUI();
}

}  // namespace shark
