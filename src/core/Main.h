#pragma once
// Main: the one controller of the game scene. It owns the screens (each a canvas group under
// MainContainer), switches between them with a fade, and carries out every transition of the game:
// welcome back -> menu -> level -> end screen -> menu, the revive, gold bonus levels, adventure runs,
// the shop, options and environment screens and the new-skin screen. The scene's buttons are bound to
// its public operations by name (see Describe); the screens call it through Instance().
//
// Guards make repeated or out-of-place calls harmless: starting, ending or reviving twice, or opening a
// sub-screen outside the menu, does nothing. Every screen switch writes one log line,
// "[main] screen: NAME", so a run can be read afterwards.

#include <array>
#include <memory>
#include <string>

#include "core/IScreen.h"
#include "core/MissionCard.h"
#include "core/ScreenFlowLink.h"
#include "platform/Notification.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace shark {

class Button;
class CanvasGroup;
class Text;
class UIUpgradeButton;
class AudioSource;

class Main : public Component, public IScreenFlow {
public:
    static constexpr float FadeOutSeconds = 0.3f;
    static constexpr float FadeInSeconds = 0.7f;
    static constexpr float BossStartProtection = 1.0f;
    static constexpr float StartProtection = 5.0f;
    static constexpr float ReviveProtection = 5.0f;
    static constexpr float MenuTintSeconds = 1.0f;
    static constexpr float ShopModelDelay = 0.2f;
    static constexpr float NewSkinPanelSeconds = 0.5f;
    static constexpr const char* AdsGoldType = "gold_level";
    static constexpr const char* MissionBarTemplate = "Prefab/UI/MissionBar";
    static constexpr const char* MissionIconTemplate = "Prefab/UI/MissionIcon";
    static constexpr const char* NewUnlockTemplate = "Prefab/UI/NewUnlock";
    static constexpr const char* TrySkinTemplate = "Prefab/UI/TrySkin";

    // The layout root whose bottom edge is raised for the banner.
    Ref<GameObject> MainContainer;
    // The screens.
    Ref<GameObject> Menu, InGame, End, Back, Shop, Shop2, Options, Enviroment, NewSkinUnlock;
    // Parts of the menu.
    Ref<GameObject> StartButton;
    Ref<Text> Level;
    Ref<GameObject> Levels;
    Ref<GameObject> Buttons;
    Ref<GameObject> ShopButton;
    Ref<GameObject> BonusTitle;
    Ref<Button> BonusStart;
    Ref<Button> BonusSkip;
    Ref<UIUpgradeButton> UpgradeEnergy, UpgradeShoal, UpgradeBonus;

    // Resource path of the tap sound (empty: silent taps).
    std::string TapSound;

    // A booster is running: tints the vignette.
    bool CameraBooster = false;

    static void Describe(ComponentFields<Main>& f);
    static Main* Instance();

    void OnYouBack();
    void OnMenu();
    void OnStartGame();
    void OnAdventure();
    void OnEndGame();
    void OnRevive();
    void OnBonusStart();
    void OnBonusSkip();
    void OnMenuOrNewSkin(const std::string& location, bool skipInter);
    void OnMenuWithInter(const std::string& location, bool skipInter);
    void OnNewSkinUnlock();
    void OnNewSkinClose();
    void OnShop();
    void OnShopClose();
    void OnShop2();
    void OnShop2Close();
    void OnOptions();
    void OnOptionsClose();
    void OnEnviroment();
    void OnEnviromentClose();
    void OnLeaderboard();
    void OnRateUs();
    void OnCapture();
    void ReGenerateMap();
    void OnEndRegenerateMap();
    bool InMenu() const;
    void UpdateMission();
    void UpdatePostEffect();
    static void SetBottom(float height);
    void DoSoundTap() override;

    // The screen shown now ("" before the first switch), and whether its fade-in is still running.
    std::string ActiveScreenName() const;
    bool Switching() const { return _switching; }
    // The main mission panel (null when its template is missing).
    GameObject* MainMissionObject() const { return _mainMission.Get(); }
    IMissionCard* MainMission() const;
    // The vignette of the post-processing effect is cyan while a booster runs.
    bool VignetteCyan() const { return CameraBooster; }

    static void ResetStatics();
    ~Main() override;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // `name` is the screen's field, for the log when the scene lacks it.
    void SetActive(const Ref<GameObject>& screen, const char* name);
    void ShowActiveCanvas();
    void HideAllScreens();
    void UpdateBottomHeight();
    void SetLevelIsGold(bool gold);
    void CheckUpgradesForAds();
    void ReplaceMissionPanel();
    void OnInterstitialAdCompleted();
    void TapFeedback();
    std::array<GameObject*, 9> Screens() const;

    Ref<GameObject> _activeCanvas;
    std::unique_ptr<AudioSource> _audio;
    Tween _switch;
    bool _bottomNeedUpdate = true;
    bool _switching = false;
    Ref<GameObject> _mainMission;
    Ref<GameObject> _newUnlock;
    Ref<GameObject> _trySkin;
    HandlerId _interstitialHandler = 0;

    static inline float _bottomHeight = 0.0f;
};

}  // namespace shark
