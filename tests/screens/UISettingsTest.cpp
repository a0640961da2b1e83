// The settings screen and the options panel: each switch's stored key and its inverse value, what the
// screen shows, the music, the legal pages through the kit's stand-in, and the panel's slide.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ScreenFixture.h"
#include "core/GameAccessibility.h"
#include "core/GameMusic.h"
#include "core/GameOptions.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/PublisherKit.h"
#include "platform/input/GameInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/UIOptions.h"
#include "screens/UISettings.h"

using namespace shark;
using shark::screenstest::ScreenFixture;

namespace {

// Builds the settings screen with the options panel's controls beneath it, as one tree, so a test
// can flip a switch on either and compare the stored key, the live setting and the picture.
class UISettingsTest : public ScreenFixture {
protected:
    // The tree is wired while inactive and switched on from the inside out: the components come
    // alive only when the screen itself is activated, by which time each reference used here is
    // set. Show and one frame then bring the screen to its starting look.
    void SetUp() override {
        ScreenFixture::SetUp();
        GameObject* screen = MakeInactive("Options");
        Settings = screen->AddComponent<UISettings>();
        Settings->SoundButton = Ref<Button>(MakeButton("Sound", screen));
        // The image sits on the button's own object, so swapping its sprite changes the button the
        // player sees.
        Settings->Sound = Ref<Image>(Settings->SoundButton->GetGameObject().AddComponent<Image>());
        Settings->SoundOn = "sound_on";
        Settings->SoundOff = "sound_off";
        Settings->VibrateButton = Ref<Button>(MakeButton("Vibrate", screen));
        Settings->Vibrate = Ref<Image>(Settings->VibrateButton->GetGameObject().AddComponent<Image>());
        Settings->VibrateOn = "vibrate_on";
        Settings->VibrateOff = "vibrate_off";
        Settings->QualityButton = Ref<Button>(MakeButton("Quality", screen));
        Settings->Quality = Ref<Image>(Settings->QualityButton->GetGameObject().AddComponent<Image>());
        Settings->QualityLo = "quality_lo";
        Settings->QualityHi = "quality_hi";
        Settings->QualityLabel = Ref<Text>(MakeInactive("QualityLabel", {}, screen)->AddComponent<Text>());
        Settings->PrivacySettings = Ref<Button>(MakeButton("PrivacySettings", screen));
        Settings->PrivacyPolicy = Ref<Button>(MakeButton("PrivacyPolicy", screen));
        Settings->Terms = Ref<Button>(MakeButton("Terms", screen));
        // MakeButton switches its buttons on itself; the label comes from MakeInactive and needs
        // it done here.
        for (GameObject* child : {&Settings->QualityLabel->GetGameObject()}) child->SetActive(true);

        GameObject* controls = MakeInactive("Controls", {}, screen);
        Options = controls->AddComponent<UIOptions>();
        GameObject* panel = MakeInactive("Panel", {}, controls);
        // The panel is left active on purpose, so that finding it hidden later proves UIOptions
        // hid it when first enabled.
        panel->SetActive(true);
        Options->Panel = Ref<RectTransform>(panel->GetComponent<RectTransform>());
        Options->InvertButton = Ref<Button>(MakeButton("Invert", panel));
        // The check marks start inactive, which matches switches that are off in an empty profile.
        Options->InvertCheck = Ref<GameObject>(MakeInactive("InvertCheck", {}, panel));
        Options->StickSizeButton = Ref<Button>(MakeButton("StickSize", panel));
        Options->StickSizeLabel = Ref<Text>(MakeInactive("StickSizeLabel", {}, panel)->AddComponent<Text>());
        Options->StickFixedButton = Ref<Button>(MakeButton("StickFixed", panel));
        Options->StickFixedLabel =
            Ref<Text>(MakeInactive("StickFixedLabel", {}, panel)->AddComponent<Text>());
        Options->ReduceMotionButton = Ref<Button>(MakeButton("ReduceMotion", panel));
        Options->ReduceMotionCheck = Ref<GameObject>(MakeInactive("ReduceMotionCheck", {}, panel));
        Options->LargeTextButton = Ref<Button>(MakeButton("LargeText", panel));
        Options->LargeTextCheck = Ref<GameObject>(MakeInactive("LargeTextCheck", {}, panel));
        controls->SetActive(true);
        screen->SetActive(true);
        Settings->Show();
        Frames(1);
    }

    // Sets the new object's own active flag at once, but under an inactive parent it takes effect
    // only when the parent is switched on.
    Button* MakeButton(const char* name, GameObject* parent) {
        GameObject* o = MakeInactive(name, {}, parent);
        Button* b = o->AddComponent<Button>();
        o->SetActive(true);
        return b;
    }

    // Raises the event directly instead of sending a tap, so the handler runs even when the button
    // is hidden. The legal pages test relies on this.
    static void Click(const Ref<Button>& b) { b->OnClick.Raise(); }

public:
    // Public because the flip functions reach them through a UISettingsTest reference, and C++
    // does not let a derived test class use protected members that way.
    UISettings* Settings = nullptr;
    UIOptions* Options = nullptr;
};

// Each switch: the key it writes, the value after one flip and after a second one (the profile's
// sound, vibration and quality keys hold the inverse: 1 means off).
TEST_F(UISettingsTest, EachSwitchStoresItsKeyAtOnce) {
    // Flip takes the fixture as an argument, so the table's lambdas need no capture. On reads the
    // live setting, which must change together with the stored key: after one flip of sound the
    // key holds 1 and Sound() is false.
    struct Case {
        const char* Name;
        std::function<void(UISettingsTest&)> Flip;
        const char* Key;
        int AfterOne;
        int AfterTwo;
        std::function<bool()> On;
        bool OnAfterOne;
    };
    // Sound, vibration and quality appear twice, once through the screen's button and once through
    // the panel's method, because both ways must write the same key.
    const Case cases[] = {
        {"sound", [](UISettingsTest& t) { Click(t.Settings->SoundButton); }, "SoundDisabled", 1, 0,
         [] { return GameOptions::Sound(); }, false},
        {"vibration", [](UISettingsTest& t) { Click(t.Settings->VibrateButton); }, "VibrateDisabled", 1, 0,
         [] { return GameOptions::Vibrate(); }, false},
        {"quality", [](UISettingsTest& t) { Click(t.Settings->QualityButton); }, "QualityHiDisabled", 1, 0,
         [] { return GameOptions::QualityHi(); }, false},
        {"panel sound", [](UISettingsTest& t) { t.Options->SoundOnOff(); }, "SoundDisabled", 1, 0,
         [] { return GameOptions::Sound(); }, false},
        {"panel vibration", [](UISettingsTest& t) { t.Options->VibrateOnOff(); }, "VibrateDisabled", 1, 0,
         [] { return GameOptions::Vibrate(); }, false},
        {"panel quality", [](UISettingsTest& t) { t.Options->QualityLoHi(); }, "QualityHiDisabled", 1, 0,
         [] { return GameOptions::QualityHi(); }, false},
        {"invert", [](UISettingsTest& t) { Click(t.Options->InvertButton); }, "InvertEnabled", 1, 0,
         [] { return GameInput::TouchStickInverted(); }, true},
        {"stick fixed", [](UISettingsTest& t) { Click(t.Options->StickFixedButton); }, "StickFixed", 1, 0,
         [] { return GameInput::TouchStickFixed(); }, true},
        {"reduce motion", [](UISettingsTest& t) { Click(t.Options->ReduceMotionButton); }, "ReduceMotion", 1,
         0, [] { return GameAccessibility::ReduceMotion(); }, true},
        {"large text", [](UISettingsTest& t) { Click(t.Options->LargeTextButton); }, "LargeHudText", 1, 0,
         [] { return GameAccessibility::LargeHudText(); }, true},
        {"stick size", [](UISettingsTest& t) { Click(t.Options->StickSizeButton); }, "StickSize", 1, 2,
         [] { return GameInput::TouchStickScale() > 1.0f; }, true},
    };
    for (const Case& c : cases) {
        // A default is not written to the store; the key appears with the first flip. This also
        // depends on the rows before it having deleted their keys.
        EXPECT_FALSE(Preferences::Store().HasKey(c.Key)) << c.Name;
        c.Flip(*this);
        // The fallback of −1 tells a missing key from a stored 0.
        EXPECT_EQ(Preferences::Store().GetInt(c.Key, -1), c.AfterOne) << c.Name;
        EXPECT_EQ(c.On(), c.OnAfterOne) << c.Name;
        c.Flip(*this);
        EXPECT_EQ(Preferences::Store().GetInt(c.Key, -1), c.AfterTwo) << c.Name;
        // Two flips bring an on/off switch back to its default, so deleting the key leaves store
        // and live setting in agreement for the next row that uses it.
        Preferences::Store().DeleteKey(c.Key);
        // Only the stick size has a third state: its key goes 1, 2, and then back to 0 on the
        // extra flip. Without that flip the large scale would stay in force after the key is gone.
        if (c.AfterTwo != 0) {
            // The stick size goes round: normal, large, extra large, normal.
            c.Flip(*this);
            EXPECT_EQ(GameAccessibility::StickSize(), 0);
            EXPECT_EQ(GameInput::TouchStickScale(), 1.0f);
            Preferences::Store().DeleteKey(c.Key);
        }
    }
}

TEST_F(UISettingsTest, TheScreenShowsEachSwitch) {
    EXPECT_EQ(Settings->Sound->Sprite, "sound_on");
    EXPECT_EQ(Settings->Quality->Sprite, "quality_hi");
    EXPECT_EQ(Settings->QualityLabel->GetText(), "High Quality");
    EXPECT_EQ(Options->StickSizeLabel->GetText(), "Normal");
    EXPECT_EQ(Options->StickFixedLabel->GetText(), "Floating");
    EXPECT_FALSE(Options->InvertCheck->ActiveSelf());

    // No frame is stepped between the clicks and the checks, so the handlers themselves must
    // refresh the pictures and labels.
    Click(Settings->SoundButton);
    Click(Settings->VibrateButton);
    Click(Settings->QualityButton);
    EXPECT_EQ(Settings->Sound->Sprite, "sound_off");
    EXPECT_EQ(Settings->Vibrate->Sprite, "vibrate_off");
    EXPECT_EQ(Settings->Quality->Sprite, "quality_lo");
    EXPECT_EQ(Settings->QualityLabel->GetText(), "Low Quality");

    Click(Options->InvertButton);
    // Two clicks go from normal past large to extra large.
    Click(Options->StickSizeButton);
    Click(Options->StickSizeButton);
    Click(Options->StickFixedButton);
    Click(Options->ReduceMotionButton);
    EXPECT_TRUE(Options->InvertCheck->ActiveSelf());
    EXPECT_EQ(Options->StickSizeLabel->GetText(), "Extra large");
    EXPECT_EQ(Options->StickFixedLabel->GetText(), "Fixed");
    EXPECT_TRUE(Options->ReduceMotionCheck->ActiveSelf());
    // Large text was not clicked; its mark staying off shows that the neighbouring switches do not
    // touch it.
    EXPECT_FALSE(Options->LargeTextCheck->ActiveSelf());
}

// The settings screen holds no reference to the music, so the two meet through GameMusic's static
// instance. The ASSERT stops the test before a null instance would be dereferenced.
TEST_F(UISettingsTest, SoundOffPausesTheMusicAndOnResumesIt) {
    GameObject* player = GameObject::Create("Music");
    player->AddComponent<GameMusic>();
    Frames(1);
    ASSERT_NE(GameMusic::Instance(), nullptr);
    EXPECT_FALSE(GameMusic::Instance()->Paused());
    Click(Settings->SoundButton);
    EXPECT_TRUE(GameMusic::Instance()->Paused());
    Click(Settings->SoundButton);
    EXPECT_FALSE(GameMusic::Instance()->Paused());
}

// Goes through three states of the kit: not started, started with no legal settings, and started
// with privacy settings required. Show is called after each change because that is when the screen
// decides which buttons to display.
TEST_F(UISettingsTest, LegalPagesGoThroughTheKitOnly) {
    // No kit: the buttons keep their state and a tap does nothing.
    Analytics::Reset();
    {
        LogCapture log;
        Click(Settings->Terms);
        Click(Settings->PrivacyPolicy);
        EXPECT_FALSE(log.Contains("[settings] terms"));
    }
    // The log check above covers the terms page only; the zero event count covers both clicks, as
    // the earlier events were cleared first.
    EXPECT_EQ(Analytics::Count(), 0u);
    EXPECT_TRUE(Settings->PrivacySettings->GetGameObject().ActiveSelf());

    PublisherKit::Start();
    Settings->Show();
    EXPECT_FALSE(Settings->PrivacySettings->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Settings->PrivacyPolicy->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Settings->Terms->GetGameObject().ActiveSelf());
    struct Case {
        // A pointer to member lets each row name its button, which is looked up on the live screen
        // with ->* when the row runs.
        Ref<shark::Button> UISettings::*Field;
        const char* Page;
    };
    const Case cases[] = {{&UISettings::Terms, "terms"},
                          {&UISettings::PrivacyPolicy, "privacy_policy"},
                          {&UISettings::PrivacySettings, "privacy_settings"}};
    for (const Case& c : cases) {
        // A new capture for each row keeps an earlier page's log line from satisfying this one.
        LogCapture log;
        // The privacy settings button is hidden at this point, yet its handler still answers
        // because Click skips the tap.
        Click(Settings->*c.Field);
        EXPECT_TRUE(log.Contains(std::string("[settings] ") + c.Page + ": the publisher kit's page"))
            << c.Page;
        ASSERT_NE(Analytics::Last(), nullptr);
        EXPECT_EQ(Analytics::Last()->Name, "ui_interaction");
        // A missing button_name, or one that is not a string, throws here and so fails the test
        // too.
        EXPECT_EQ(std::get<std::string>(Analytics::Last()->Params.at("button_name")), c.Page);
    }
    EXPECT_TRUE(PublisherKit::OpenedUrls().empty()) << "no address is configured: no page, no browser";

    // Required privacy settings turn the choice round: that button is shown, and the policy and
    // terms buttons are hidden.
    LegalSettings consent;
    consent.PrivacySettingsRequired = true;
    PublisherKit::UseLegal(consent);
    Settings->Show();
    EXPECT_TRUE(Settings->PrivacySettings->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Settings->PrivacyPolicy->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Settings->Terms->GetGameObject().ActiveSelf());
}

// Follows the panel through one opening and one closing. It is active from the start of the slide
// in until the slide out has finished, so the active flag alone does not tell whether it is open.
TEST_F(UISettingsTest, ThePanelSlidesInAndOut) {
    RectTransform* panel = Options->Panel.Get();
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf()) << "hidden when first enabled";
    EXPECT_FALSE(Options->IsOpen());
    Options->OpenCloseOptions();
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    // The extra frame makes sure the slide is over. The comparison after it is exact, so the slide
    // has to land on its target and not merely near it.
    Frames(FramesFor(UIOptions::SlideSeconds) + 1);
    EXPECT_EQ(panel->AnchoredPosition, glm::vec2(15.0f, -130.0f));
    EXPECT_TRUE(Options->IsOpen());
    Options->OpenCloseOptions();
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf()) << "still sliding out";
    Frames(FramesFor(UIOptions::SlideSeconds) + 1);
    EXPECT_EQ(panel->AnchoredPosition, glm::vec2(-130.0f, 0.0f));
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
}

// Writes the keys straight into the store, past the setters, so the values can only reach
// GameAccessibility through Init.
TEST_F(UISettingsTest, TheAccessibilitySwitchesLoadWithTheProfile) {
    struct Case {
        int StickSize, Fixed, Reduce, Large;
        int WantSize;
        bool WantFixed, WantReduce, WantLarge;
    };
    // The last row holds values the switches never write. A stick size of 7 comes down to 2, the
    // largest step, while flags of 5 and 3 count as on and −1 counts as off.
    const Case cases[] = {
        {0, 0, 0, 0, 0, false, false, false},
        {2, 1, 1, 1, 2, true, true, true},
        {7, 5, -1, 3, 2, true, false, true},
    };
    for (const Case& c : cases) {
        // Each row sets all four keys, so nothing from the row before can leak into its result.
        IPreferenceStore& s = Preferences::Store();
        s.SetInt("StickSize", c.StickSize);
        s.SetInt("StickFixed", c.Fixed);
        s.SetInt("ReduceMotion", c.Reduce);
        s.SetInt("LargeHudText", c.Large);
        GameAccessibility::Init();
        EXPECT_EQ(GameAccessibility::StickSize(), c.WantSize);
        EXPECT_EQ(GameAccessibility::StickFixed(), c.WantFixed);
        EXPECT_EQ(GameAccessibility::ReduceMotion(), c.WantReduce);
        EXPECT_EQ(GameAccessibility::LargeHudText(), c.WantLarge);
    }
}

}  // namespace
