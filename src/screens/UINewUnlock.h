#pragma once
// UINewUnlock: the percentage bar towards a free special skin ("croco", "dyno", "fang"). It shows the
// profile's NewUnlock as a label ("50%") and a filled image. The menu's bar refreshes itself every frame
// (AutoUpdate); the end screen's bar takes one animated step after a won level (MoveUI): one second of
// rest, so the player sees where it stood, then one second counting up to NewUnlockNext, which is then
// stored (OnComplete).
//
// A step cut short (the screen moves on, the bar is hidden) jumps to its end and stores at once, so the
// progress a player saw being earned is never lost. FinishStep lets the end screen do that before it
// asks the screen flow whether the claim screen is due.

#include "core/NewSkinWidgets.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace shark {

class Image;
class RectTransform;
class Text;

class UINewUnlock : public Component, public INewUnlockBar {
public:
    static constexpr float StepDelaySeconds = 1.0f;
    static constexpr float StepSeconds = 1.0f;

    // The widget's rectangle (its own when unset), Progress filled 0 … 1, Label "N%".
    Ref<RectTransform> Rect;
    Ref<Image> Progress;
    Ref<Text> Label;
    bool AutoUpdate = false;

    static void Describe(ComponentFields<UINewUnlock>& f);

    void UpdateUI();
    void MoveUI();
    void OnComplete();
    void SetPosition(float posX, float posY) override;
    void SetAutoUpdate(bool on) override { AutoUpdate = on; }
    // Ends a running step now, stored; nothing when none runs.
    void FinishStep();

    // The percentage shown now.
    int Percent() const { return _perc; }
    bool Stepping() const { return _step.IsAlive(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowPercent(int value);

    int _perc = 0;
    Tween _step;
};

}  // namespace shark
