/*
 * Runs the settings screen and lends its static helpers to UIOptions, which flips the same
 * switches. A tap goes from the button through a handler bound in Awake to a Flip function, which
 * stores and logs the new value. UpdateUI then redraws from the store and passes the quality on to
 * Main, and TapFeedback answers the tap. The legal buttons share OpenLegal, which needs the
 * publisher kit's manager to exist.
 */
#include "screens/UISettings.h"

#include "core/GameBase.h"
#include "core/GameEvents.h"
#include "core/GameMusic.h"
#include "core/GameOptions.h"
#include "core/Main.h"
#include "platform/Log.h"
#include "platform/PublisherKit.h"
#include "platform/console/Console.h"
#include "platform/ui/BackKeyTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UISettings, "UISettings")

namespace {

// Hides the button's whole object, not just its ability to take taps.
void SetShown(const Ref<Button>& r, bool shown) {
    if (Button* b = r.Get()) b->GetGameObject().SetActive(shown);
}

}  // namespace

void UISettings::Describe(ComponentFields<UISettings>& f) {
    f.Add("SoundButton", &UISettings::SoundButton)
        .Add("Sound", &UISettings::Sound)
        .Add("SoundOn", &UISettings::SoundOn)
        .Add("SoundOff", &UISettings::SoundOff)
        .Add("VibrateButton", &UISettings::VibrateButton)
        .Add("Vibrate", &UISettings::Vibrate)
        .Add("VibrateOn", &UISettings::VibrateOn)
        .Add("VibrateOff", &UISettings::VibrateOff)
        .Add("QualityButton", &UISettings::QualityButton)
        .Add("Quality", &UISettings::Quality)
        .Add("QualityLo", &UISettings::QualityLo)
        .Add("QualityHi", &UISettings::QualityHi)
        .Add("QualityLabel", &UISettings::QualityLabel)
        .Add("PrivacySettings", &UISettings::PrivacySettings)
        .Add("PrivacyPolicy", &UISettings::PrivacyPolicy)
        .Add("Terms", &UISettings::Terms)
        .Add("Debug", &UISettings::Debug);
}

void UISettings::Awake() {
    // Each handler keeps a Ref and resolves it at the tap, so a button that outlives this screen
    // calls nothing.
    const Ref<UISettings> self(this);
    auto bind = [&self](const Ref<Button>& button, void (UISettings::*handler)()) {
        if (Button* b = button.Get()) {
            b->OnClick.Add([self, handler] {
                if (UISettings* s = self.Get()) (s->*handler)();
            });
        }
    };
    bind(SoundButton, &UISettings::OnSoundOnOff);
    bind(VibrateButton, &UISettings::OnVibrateOnOff);
    bind(QualityButton, &UISettings::OnQualityLoHi);
    bind(Terms, &UISettings::OnTerms);
    bind(PrivacyPolicy, &UISettings::OnPrivacyPolicy);
    bind(PrivacySettings, &UISettings::OnPrivacySettings);
    bind(Debug, &UISettings::OnDebug);
    // The back key closes the screen as its close button does.
    if (auto* back = GetComponent<BackKeyTarget>()) {
        // The handler captures nothing and asks for Main when the key is pressed, so it does not
        // depend on Main existing during Awake.
        back->OnBack.Add([] {
            if (Main* main = Main::Instance()) main->OnOptionsClose();
        });
    }
}

void UISettings::Show() {
    // The two sets of legal buttons exclude each other: when privacy settings are required, the
    // policy and the terms are hidden, and the other way round. Without a manager their visibility
    // is left alone.
    if (PublisherKit::ManagerExists()) {
        const bool settings = PublisherKit::PrivacySettingsRequired();
        SetShown(PrivacySettings, settings);
        SetShown(PrivacyPolicy, !settings);
        SetShown(Terms, !settings);
    }
    UpdateUI();
}

void UISettings::ShowSprite(const Ref<Image>& image, bool on, const std::string& onSprite,
                            const std::string& offSprite) {
    if (Image* i = image.Get()) i->Sprite = on ? onSprite : offSprite;
}

void UISettings::UpdateUI() {
    ShowSprite(Sound, GameOptions::Sound(), SoundOn, SoundOff);
    ShowSprite(Vibrate, GameOptions::Vibrate(), VibrateOn, VibrateOff);
    ShowSprite(Quality, GameOptions::QualityHi(), QualityHi, QualityLo);
    if (Text* label = QualityLabel.Get())
        label->SetText(std::string(GameOptions::QualityHi() ? QualityHiText : QualityLoText) + QualitySuffix);
    // Part of each refresh, so showing the screen or flipping another switch applies the stored
    // quality again too.
    ApplyQuality();
}

// Takes no value: the quality must be stored before this call. UIOptions calls it itself, since
// its own UpdateUI only redraws. Without a Main instance nothing happens.
void UISettings::ApplyQuality() {
    if (Main* main = Main::Instance()) main->UpdatePostEffect();
}

void UISettings::TapFeedback() {
    GameBase::DoVibrate();
    GameBase::DoSoundTap();
}

void UISettings::FlipSound() {
    // Stores the opposite of the current value, so two calls restore it. The log line reads the
    // value back and therefore names the new state.
    GameOptions::SetSound(!GameOptions::Sound());
    Log::Info(Str("[settings] sound ", GameOptions::Sound() ? "on" : "off"));
}

void UISettings::FlipVibrate() {
    GameOptions::SetVibrate(!GameOptions::Vibrate());
    Log::Info(Str("[settings] vibration ", GameOptions::Vibrate() ? "on" : "off"));
}

void UISettings::FlipQuality() {
    GameOptions::SetQualityHi(!GameOptions::QualityHi());
    Log::Info(Str("[settings] quality ", GameOptions::QualityHi() ? "high" : "low"));
}

void UISettings::OnSoundOnOff() {
    FlipSound();
    UpdateUI();
    TapFeedback();
    // UpdateUI applies only the quality, so the music needs this call of its own, made after the
    // flip is stored.
    GameMusic::PlayPause();
}

void UISettings::OnVibrateOnOff() {
    FlipVibrate();
    UpdateUI();
    TapFeedback();
}

void UISettings::OnQualityLoHi() {
    // No separate apply step is needed here, because UpdateUI ends with ApplyQuality.
    FlipQuality();
    UpdateUI();
    TapFeedback();
}

void UISettings::OpenLegal(const char* page, bool (*open)()) {
    // An absent kit has no pages to show; the button then does nothing at all.
    if (!PublisherKit::ManagerExists()) return;
    Log::Info(Str("[settings] ", page, ": the publisher kit's page (stand-in, no browser)"));
    // The page name is tracked before the page is opened, and the result of open is not used, so a
    // page that fails to open still counts as a tap.
    GameEvents::TrackUI(page);
    open();
}

void UISettings::OnTerms() {
    OpenLegal("terms", &PublisherKit::ShowTerms);
}

void UISettings::OnPrivacyPolicy() {
    OpenLegal("privacy_policy", &PublisherKit::ShowPrivacyPolicy);
}

void UISettings::OnPrivacySettings() {
    OpenLegal("privacy_settings", &PublisherKit::ShowPrivacySettings);
}

void UISettings::OpenConsole() {
    // Without a window the tap leaves a log line and nothing else, so SetVisible is called only
    // when there is something to show.
    if (!Console::HasWindow()) {
        Log::Info("[settings] debug: this run has no console window");
        return;
    }
    Console::SetVisible(true);
}

void UISettings::OnDebug() {
    OpenConsole();
}

}  // namespace shark
