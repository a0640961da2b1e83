#pragma once
// UISettings: the settings screen (the menu's options screen). The player's switches, sound,
// vibration and graphics quality, each stored in the profile the moment it flips and applied at once:
// the music pauses or resumes, the water look of the camera comes and goes. Below them the legal
// pages of the publisher's kit and a button that opens the developer console.
//
// The legal buttons: with the kit present, either the privacy settings page alone (a region where the
// player must be offered consent) or the privacy policy and the terms; without it they keep their
// scene state and a tap does nothing. Here the kit is a stand-in: a tap is a log line and an analytics
// event ("ui_interaction" with the page's name), and opens no browser while no address is configured.
//
// The back key closes the screen when its object carries a BackKeyTarget.
//
// Scene data: every reference below; a missing one is skipped. The sprites are names in the UI atlas.

#include <string>

#include "core/IScreen.h"
#include "platform/scene/ComponentRegistry.h"

namespace shark {

class Button;
class Image;
class Text;

class UISettings : public Component, public IScreen {
public:
    static constexpr const char* QualityHiText = "High";
    static constexpr const char* QualityLoText = "Low";
    static constexpr const char* QualitySuffix = " Quality";

    Ref<Button> SoundButton;
    Ref<Image> Sound;
    std::string SoundOn, SoundOff;
    Ref<Button> VibrateButton;
    Ref<Image> Vibrate;
    std::string VibrateOn, VibrateOff;
    Ref<Button> QualityButton;
    Ref<Image> Quality;
    std::string QualityLo, QualityHi;
    Ref<Text> QualityLabel;
    Ref<Button> PrivacySettings, PrivacyPolicy, Terms, Debug;

    static void Describe(ComponentFields<UISettings>& f);

    void Show() override;
    void UpdateUI();

    void OnSoundOnOff();
    void OnVibrateOnOff();
    void OnQualityLoHi();
    void OnTerms();
    void OnPrivacyPolicy();
    void OnPrivacySettings();
    void OnDebug();

    // The switches as both settings screens flip them: store, then apply (music, water look).
    static void FlipSound();
    static void FlipVibrate();
    static void FlipQuality();
    // The quality switch as the camera shows it: the screen flow's post-effect switch.
    static void ApplyQuality();
    // Opens the developer console's window when this build has one.
    static void OpenConsole();
    // The vibration and tap sound every button of these screens gives.
    static void TapFeedback();
    // Sets an image's sprite by switch state; a missing image is skipped.
    static void ShowSprite(const Ref<Image>& image, bool on, const std::string& onSprite,
                           const std::string& offSprite);

protected:
    void Awake() override;

private:
    // The legal page through the kit's stand-in; `page` names it in the log and in analytics.
    static void OpenLegal(const char* page, bool (*open)());
};

}  // namespace shark
