#pragma once
// UIMission: the card that shows one mission during play: an icon on a tinted round button, the level
// or "Bonus" caption, the mission title, a progress bar with a count and, on bonus cards, the coin
// reward.
//
// Two roles share the component. The main panel (Main makes one from "Prefab/UI/MissionBar", or
// "Prefab/UI/MissionIcon" on a boss level) shows the current catalogue mission; bonus cards (made from
// "Prefab/UI/Mission" by the HUD and by landmarks) build their own small goal from a type word, pay
// their reward through the coin shower when it is met and then fade out and destroy themselves. Both
// check their goal once a second through GameMissions, expand when it is met and fold into a small
// corner badge (the icon button) when minimised.
//
// The tweens of expand and minimise expect the card's rectangle anchored at top-centre (anchors 0.5, 1):
// minimising slides the anchors to the top-right corner, where only the left part of the card (the icon
// button) stays on screen.
//
// A hidden card (faded out) also stops taking touches, so an invisible panel over the menu never eats
// a tap meant for what lies beneath.
//
// Every operation works before the card's first activation too: the screen flow makes the main panel
// under the menu while the menu is still inactive, and sets it up at once.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "core/MissionCard.h"
#include "missions/MissionsJson.h"
#include "platform/Notification.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/uigfx/UiAtlas.h"

namespace shark {

class Button;
class CanvasGroup;
class Coins;
class Image;
class RectTransform;
class Text;
class UICoinCollection;

class UIMission : public Component, public IMissionCard {
public:
    static constexpr float CheckSeconds = 1.0f;
    // After the goal is met: the reward starts this much later.
    static constexpr float RewardDelay = 1.0f;
    // A paid bonus card waits this long, then fades out over FadeOutSeconds and is gone.
    static constexpr float HideDelay = 1.0f;
    static constexpr float FadeOutSeconds = 0.7f;
    static constexpr float AnchorSeconds = 0.6f;
    static constexpr float MoveSeconds = 0.8f;
    static constexpr float ScaleSeconds = 0.6f;
    // The badge's scale, and its anchored x at the top-right corner.
    static constexpr float MinimizedScale = 0.7f;
    static constexpr float MinimizedX = 60.0f;
    static constexpr float MinimizeScaleDelay = 1.0f;

    // Sprite atlas of the icons (a UI atlas resource path; the images name its sprites).
    std::string Icons = UiAtlas::DefaultPath;
    Ref<Text> Level;
    Ref<Text> Descr;
    Ref<Text> Short;
    // Taps expand or minimise the card; its image carries the tint.
    Ref<shark::Button> Button;
    glm::vec4 ColorBlue{0.16f, 0.56f, 0.93f, 1.0f};
    glm::vec4 ColorYellow{0.98f, 0.78f, 0.18f, 1.0f};
    Ref<Image> Icon;
    Ref<GameObject> Check;
    Ref<GameObject> Bg;
    Ref<Image> BgFill;
    Ref<Text> TextFill;
    Ref<GameObject> Line;
    Ref<GameObject> Coin;
    Ref<UICoinCollection> CoinCollection;
    Ref<Text> Reward;
    Ref<shark::Button> Finish;

    static void Describe(ComponentFields<UIMission>& f);

    // IMissionCard
    void SetMain() override;
    void SetMission(const std::string& type) override;
    void SetRandom() override;
    void SetPosition(float x, float y) override;
    void SetFade(float fade) override;
    void AutoMinimize(float seconds) override;
    void ShowWindow(float seconds) override;
    void HideWindow(float seconds) override;

    // The coins of a paid reward fly to `target` and refresh `coins`.
    void SetMissionTarget(GameObject* target, Coins* coins) override;
    void ExpandWindow();
    void MinimizeWindow(float delay);
    // What is left of the shown progress (0 without one).
    int LeftToGo() const override;
    // Whether the current catalogue mission counts fish of one kind ("N FISH TO GO").
    bool IsLeftToGo() const override;
    std::string Title() const override { return _hasMission ? _mission.title : std::string(); }
    void SpawnCoinsAndHide();
    void OnFinish();
    void OnCoinsTrack();
    void OnLevelEnd();
    void UpdateUI();
    void UpdateBg(bool show);

    // The bonus types SetRandom picks from at a mission index, without the previous type.
    static std::vector<std::string> BonusTypes(int mission, const std::string& previous);
    // The last card made, and the type word of the last bonus mission.
    static UIMission* Instance() { return _instance.Get(); }
    static const std::string& PrevMission() { return _prevMission; }
    static void ResetStatics();

    // What the card shows now.
    const MissionJson& Mission() const { return _mission; }
    bool HasMission() const { return _hasMission; }
    bool IsMain() const { return _main; }
    bool Done() const { return _done; }
    bool Hidden() const { return _hidden; }
    bool Minimized() const { return _minimized; }
    int RewardCoins() const { return _reward; }
    const std::string& ProgressName() const { return _expValue; }
    int StartValue() const { return _startValue; }
    int EndValue() const { return _endValue; }
    const std::string& MissionType() const { return _missionType; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void CheckGoal();
    void UpdateProgress();
    std::string IconSprite(const std::string& name);
    void KillLayoutTweens();
    // Found on first use: the screen flow sets a card up before its first activation (and so before
    // its Awake), when the menu it hangs under is still fading in.
    RectTransform* Rect();
    CanvasGroup* Group();
    Image* ButtonImage();

    Ref<RectTransform> _rect;
    Ref<CanvasGroup> _canvas;
    static inline Ref<UIMission> _instance;
    Ref<Image> _buttonImage;
    bool _hidden = false;
    bool _minimized = false;
    float _check = 0.0f;
    MissionJson _mission;
    bool _hasMission = false;
    int _reward = 0;
    float _autominimize = 0.0f;
    float _timeToMinimize = 0.0f;
    bool _done = false;
    std::string _expValue;
    int _startValue = 0;
    int _endValue = 0;
    static inline std::string _prevMission;
    bool _showProgress = false;
    std::string _missionType;
    bool _main = false;

    UiAtlas _icons;
    bool _iconsLoaded = false;
    Subscription<> _levelEnd;
    HandlerId _coinsTrack = 0;
};

}  // namespace shark
