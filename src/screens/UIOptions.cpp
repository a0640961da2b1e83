/*
 * Slides a panel of switches in and out and writes each tapped switch to the stored options. Awake
 * wires the buttons, the first OnEnable puts the panel at its closed place, and OpenCloseOptions
 * then alternates between the two slides by _open. The switch handlers store the new value first,
 * because the icons, labels and input settings that follow are read back from the store rather
 * than passed along. UISettings supplies the shared flips, the sprite choice and the tap feedback.
 */
#include "screens/UIOptions.h"

#include "core/GameAccessibility.h"
#include "core/GameMusic.h"
#include "core/GameOptions.h"
#include "platform/Log.h"
#include "platform/input/GameInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "screens/UISettings.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UIOptions, "UIOptions")

namespace {

void SetShown(const Ref<GameObject>& r, bool shown) {
    if (GameObject* o = r.Get()) o->SetActive(shown);
}

void SetText(const Ref<Text>& r, const char* text) {
    if (Text* t = r.Get()) t->SetText(text);
}

}  // namespace

void UIOptions::Describe(ComponentFields<UIOptions>& f) {
    f.Add("Opener", &UIOptions::Opener)
        .Add("Closer", &UIOptions::Closer)
        .Add("Panel", &UIOptions::Panel)
        .Add("SoundButton", &UIOptions::SoundButton)
        .Add("Sound", &UIOptions::Sound)
        .Add("SoundOn", &UIOptions::SoundOn)
        .Add("SoundOff", &UIOptions::SoundOff)
        .Add("VibrateButton", &UIOptions::VibrateButton)
        .Add("Vibrate", &UIOptions::Vibrate)
        .Add("VibrateOn", &UIOptions::VibrateOn)
        .Add("VibrateOff", &UIOptions::VibrateOff)
        .Add("QualityButton", &UIOptions::QualityButton)
        .Add("Quality", &UIOptions::Quality)
        .Add("QualityLo", &UIOptions::QualityLo)
        .Add("QualityHi", &UIOptions::QualityHi)
        .Add("InvertButton", &UIOptions::InvertButton)
        .Add("InvertCheck", &UIOptions::InvertCheck)
        .Add("DebugButton", &UIOptions::DebugButton)
        .Add("StickSizeButton", &UIOptions::StickSizeButton)
        .Add("StickSizeLabel", &UIOptions::StickSizeLabel)
        .Add("StickFixedButton", &UIOptions::StickFixedButton)
        .Add("StickFixedLabel", &UIOptions::StickFixedLabel)
        .Add("ReduceMotionButton", &UIOptions::ReduceMotionButton)
        .Add("ReduceMotionCheck", &UIOptions::ReduceMotionCheck)
        .Add("LargeTextButton", &UIOptions::LargeTextButton)
        .Add("LargeTextCheck", &UIOptions::LargeTextCheck);
}

void UIOptions::Awake() {
    _options = Panel;
    // The click handlers hold a Ref instead of a bare this and look it up at each tap, so a tap
    // after the component is gone does nothing.
    const Ref<UIOptions> self(this);
    auto bind = [&self](const Ref<Button>& button, void (UIOptions::*handler)()) {
        if (Button* b = button.Get()) {
            b->OnClick.Add([self, handler] {
                if (UIOptions* s = self.Get()) (s->*handler)();
            });
        }
    };
    bind(Opener, &UIOptions::OpenCloseOptions);
    bind(Closer, &UIOptions::OpenCloseOptions);
    bind(SoundButton, &UIOptions::SoundOnOff);
    bind(VibrateButton, &UIOptions::VibrateOnOff);
    bind(QualityButton, &UIOptions::QualityLoHi);
    bind(InvertButton, &UIOptions::Invert);
    bind(DebugButton, &UIOptions::Debug);
    bind(StickSizeButton, &UIOptions::StickSizeNext);
    bind(StickFixedButton, &UIOptions::StickFixedOnOff);
    bind(ReduceMotionButton, &UIOptions::ReduceMotionOnOff);
    bind(LargeTextButton, &UIOptions::LargeTextOnOff);
}

void UIOptions::OnEnable() {
    // Only the first enabling resets the panel; a later one leaves the panel and _open as they
    // were.
    if (_enabledOnce) return;
    _enabledOnce = true;
    UpdateUI();
    if (RectTransform* panel = _options.Get()) {
        panel->AnchoredPosition = ClosedPosition;
        panel->GetGameObject().SetActive(false);
    }
    _open = false;
}

// Reads each value from the store, so it must run after a change is stored, never before.
void UIOptions::UpdateUI() {
    UISettings::ShowSprite(Sound, GameOptions::Sound(), SoundOn, SoundOff);
    UISettings::ShowSprite(Vibrate, GameOptions::Vibrate(), VibrateOn, VibrateOff);
    UISettings::ShowSprite(Quality, GameOptions::QualityHi(), QualityHi, QualityLo);
    SetShown(InvertCheck, GameOptions::Invert());
    // The stored size is used directly as an index, so StickSizeTexts needs an entry for each size
    // GameAccessibility can return.
    SetText(StickSizeLabel, StickSizeTexts[GameAccessibility::StickSize()]);
    SetText(StickFixedLabel, GameAccessibility::StickFixed() ? StickFixedText : StickFloatingText);
    SetShown(ReduceMotionCheck, GameAccessibility::ReduceMotion());
    SetShown(LargeTextCheck, GameAccessibility::LargeHudText());
}

void UIOptions::ApplyStick() {
    GameInput::SetTouchStickStyle(GameAccessibility::StickScale(), GameAccessibility::StickFixed());
    GameInput::SetTouchStickInverted(GameOptions::Invert());
}

void UIOptions::Slide(glm::vec2 to, float alpha, bool thenTurnOff) {
    RectTransform* panel = _options.Get();
    if (!panel) return;
    // A tap during a slide starts the opposite one, so the old tweens are stopped first; otherwise
    // two would pull the same panel towards different ends.
    _slide.Kill();
    _fade.Kill();
    _slide = UiTweens::AnchorPos(*panel, to, SlideSeconds);
    // Only the closing slide turns the panel off, and only at its end, so the panel stays visible
    // on its way out.
    if (thenTurnOff) {
        _slide.OnComplete([self = Ref<UIOptions>(this)] {
            if (UIOptions* s = self.Get()) s->OnTurnOff();
        });
    }
    if (auto* group = panel->GetComponent<CanvasGroup>()) _fade = UiTweens::Fade(*group, alpha, SlideSeconds);
}

void UIOptions::OpenCloseOptions() {
    if (!_open) {
        if (RectTransform* panel = _options.Get()) {
            // The panel has been inactive since it closed, so it is switched on before the slide.
            // Its alpha is set to 0 to give the fade to 1 a full range, also when it is reopened
            // halfway out.
            panel->GetGameObject().SetActive(true);
            if (auto* group = panel->GetComponent<CanvasGroup>()) group->Alpha = 0.0f;
        }
        // The sound, vibration and quality values can also be flipped through UISettings while
        // this panel is closed, so the display is refreshed on opening.
        UpdateUI();
        Slide(OpenPosition, 1.0f, false);
        _open = true;
    } else {
        Slide(ClosedPosition, 0.0f, true);
        // _open changes when the slide starts, not when it ends, so a second tap within
        // SlideSeconds reverses the movement.
        _open = false;
    }
    UISettings::TapFeedback();
}

void UIOptions::OnTurnOff() {
    // A panel that has been opened again since the closing slide began must stay active.
    if (_open) return;
    if (RectTransform* panel = _options.Get()) panel->GetGameObject().SetActive(false);
}

void UIOptions::Changed() {
    UpdateUI();
    UISettings::TapFeedback();
}

// The music is updated last, once the flipped value is stored and shown.
void UIOptions::SoundOnOff() {
    UISettings::FlipSound();
    Changed();
    GameMusic::PlayPause();
}

void UIOptions::VibrateOnOff() {
    UISettings::FlipVibrate();
    Changed();
}

void UIOptions::QualityLoHi() {
    UISettings::FlipQuality();
    Changed();
    // The quality applies through the screen flow's post-effect switch, as on the settings screen.
    UISettings::ApplyQuality();
}

void UIOptions::Invert() {
    GameOptions::SetInvert(!GameOptions::Invert());
    // ApplyStick reads the inversion back from GameOptions, so it has to follow the store.
    ApplyStick();
    Log::Info(Str("[settings] inverted steering ", GameOptions::Invert() ? "on" : "off"));
    Changed();
}

void UIOptions::Debug() {
    UISettings::OpenConsole();
    UISettings::TapFeedback();
}

void UIOptions::StickSizeNext() {
    // Steps to the next size and wraps at the end: with three sizes, 0 gives 1, 1 gives 2, and 2
    // gives (2 + 1) % 3 = 0.
    GameAccessibility::SetStickSize((GameAccessibility::StickSize() + 1) % GameAccessibility::StickSizes);
    ApplyStick();
    Log::Info(Str("[settings] stick size ", StickSizeTexts[GameAccessibility::StickSize()]));
    Changed();
}

void UIOptions::StickFixedOnOff() {
    GameAccessibility::SetStickFixed(!GameAccessibility::StickFixed());
    ApplyStick();
    Log::Info(Str("[settings] stick ", GameAccessibility::StickFixed() ? "fixed" : "floating"));
    Changed();
}

void UIOptions::ReduceMotionOnOff() {
    // Nothing is pushed to another system here, unlike the stick switches; the new value is only
    // stored, logged and shown.
    GameAccessibility::SetReduceMotion(!GameAccessibility::ReduceMotion());
    Log::Info(
        Str("[settings] reduced shake and flashing ", GameAccessibility::ReduceMotion() ? "on" : "off"));
    Changed();
}

void UIOptions::LargeTextOnOff() {
    GameAccessibility::SetLargeHudText(!GameAccessibility::LargeHudText());
    Log::Info(Str("[settings] large HUD text ", GameAccessibility::LargeHudText() ? "on" : "off"));
    Changed();
}

}  // namespace shark
