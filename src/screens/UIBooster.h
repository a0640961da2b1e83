#pragma once
// UIBooster: the gauge of the timed power-up a swallowed booster hunter grants, and the switch board of
// what the power-up changes while it runs.
//
//   Fat    hunters at 0.1 pace and treating the player as bigger; fish animate at 0.2 and draw twice as big
//   Stop   hunters, fish animation and fish steering all at 0.05 pace
//   Coins  hunters at 0.1 pace; every fish eaten counts as gold (coin scale 1), fish recoloured
//
// Any of them also turns the camera's booster look on (the cyan vignette). One booster runs at a time;
// it ends when its time is up, at the level's end, or when the core resets a level's values. The one
// gauge of the scene answers the core's boosters seams (BoostersLink, BoosterStartLink); the static
// calls work without a gauge too (Start refuses, Reset still puts every setting back).

#include "core/GameBoosterType.h"
#include "platform/Notification.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"

namespace shark {

class GameObject;
class Image;

class UIBooster : public Component {
public:
    // Paces and sizes while a booster runs; everything is 1 otherwise.
    static constexpr float FatHunterTimeScale = 0.1f;
    static constexpr float FatSpriteTimeScale = 0.2f;
    static constexpr float FatSpriteScale = 2.0f;
    static constexpr float StopTimeScale = 0.05f;
    static constexpr float CoinsHunterTimeScale = 0.1f;

    Ref<Image> Progress;
    Ref<GameObject> BoosterCoins;
    Ref<GameObject> BoosterFat;
    Ref<GameObject> BoosterStop;

    static void Describe(ComponentFields<UIBooster>& f);

    // Runs `type` for `seconds` on the scene's gauge; false without a gauge or when one already runs.
    static bool Start(GameBoosterType type, float seconds);
    // A gauge exists and no booster runs.
    static bool Ready();
    // Every booster setting back to normal (paces, sprite size, coins, gold fish, camera look).
    static void Reset();
    // The scene's gauge, or null.
    static UIBooster* Instance();

    bool Activate(GameBoosterType type, float seconds);
    void Deactivate();
    void OnLevelEnd();

    GameBoosterType Type() const { return _type; }
    float TimeLeft() const { return _time; }
    float TimeMax() const { return _timeMax; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HideIcons();

    float _time = 0.0f;
    float _timeMax = 0.0f;
    GameBoosterType _type = GameBoosterType::None;
    HandlerId _levelEndHandler = 0;
};

}  // namespace shark
