#pragma once
// UIOptions: the slide-out panel of the options screen. Its opener slides the panel in from the top
// left (to OpenPosition over SlideSeconds) and back out (to ClosedPosition, then the panel goes
// inactive). It carries the steering inversion and the accessibility group: the stick's size (normal,
// large, extra large), a fixed or floating stick, reduced screen shake and flashing, and larger HUD
// text. It may carry the sound, vibration and quality switches too (the same rules as UISettings); the
// game's options screen leaves those to the settings beside it.
//
// Every switch is stored the moment it flips (the accessibility group under keys of its own, see
// GameAccessibility) and applied at once: the stick's style and inversion go straight to the input.
//
// Scene data: every reference below; a missing one is skipped. The panel may hold a CanvasGroup, which
// then fades with the slide. A "check" object is shown while its switch is on.

#include <string>

#include <glm/vec2.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace shark {

class Button;
class Image;
class RectTransform;
class Text;

class UIOptions : public Component {
public:
    static constexpr glm::vec2 OpenPosition{15.0f, -130.0f};
    static constexpr glm::vec2 ClosedPosition{-130.0f, 0.0f};
    static constexpr float SlideSeconds = 0.3f;
    static constexpr const char* StickSizeTexts[] = {"Normal", "Large", "Extra large"};
    static constexpr const char* StickFixedText = "Fixed";
    static constexpr const char* StickFloatingText = "Floating";

    // Both slide the panel in or out: the opener outside it, the closer (a "done" button) on it.
    Ref<Button> Opener, Closer;
    Ref<RectTransform> Panel;

    Ref<Button> SoundButton;
    Ref<Image> Sound;
    std::string SoundOn, SoundOff;
    Ref<Button> VibrateButton;
    Ref<Image> Vibrate;
    std::string VibrateOn, VibrateOff;
    Ref<Button> QualityButton;
    Ref<Image> Quality;
    std::string QualityLo, QualityHi;
    Ref<Button> InvertButton;
    Ref<GameObject> InvertCheck;
    Ref<Button> DebugButton;

    Ref<Button> StickSizeButton;
    Ref<Text> StickSizeLabel;
    Ref<Button> StickFixedButton;
    Ref<Text> StickFixedLabel;
    Ref<Button> ReduceMotionButton;
    Ref<GameObject> ReduceMotionCheck;
    Ref<Button> LargeTextButton;
    Ref<GameObject> LargeTextCheck;

    static void Describe(ComponentFields<UIOptions>& f);

    void UpdateUI();
    void OpenCloseOptions();
    void OnTurnOff();
    void SoundOnOff();
    void VibrateOnOff();
    void QualityLoHi();
    void Invert();
    void Debug();
    // The accessibility group.
    void StickSizeNext();
    void StickFixedOnOff();
    void ReduceMotionOnOff();
    void LargeTextOnOff();

    bool IsOpen() const { return _open; }
    // The stick's size, place and inversion from the profile, to the input.
    static void ApplyStick();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Slide(glm::vec2 to, float alpha, bool thenTurnOff);
    // Stored switch → UpdateUI → vibration and tap sound, as every button here does.
    void Changed();

    bool _open = false;
    bool _enabledOnce = false;
    Ref<RectTransform> _options;
    Tween _slide;
    Tween _fade;
};

}  // namespace shark
