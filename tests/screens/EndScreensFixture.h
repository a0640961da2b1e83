#pragma once
// Shared by the end-screen and welcome-back tests: the small scene of fixtures/Scenes/end_screens.json
// (the screen-flow controller with a menu, the level screen, End and Back), headless 60 Hz frames, a
// profile in memory, scripted ads, a mission judge and a globe the test controls.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreComponents.h"
#include "core/GameBase.h"
#include "core/GameConfig.h"
#include "core/GameEvents.h"
#include "core/GameOptions.h"
#include "core/GamePurchase.h"
#include "core/GlobeLink.h"
#include "core/Main.h"
#include "core/ProfileLinks.h"
#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "platform/App.h"
#include "platform/PreferenceStore.h"
#include "platform/Preferences.h"
#include "platform/RemoteSwitches.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiDisplay.h"
#include "screens/ScreensComponents.h"

namespace shark::screenstest {

// Whether the current mission's goal is met: the test says.
struct FakeJudge final : IMissionJudge {
    bool Check() override {
        ++Checks;
        return Pass;
    }
    bool Pass = false;
    int Checks = 0;
};

// The globe: counts the saved positions; the level's travel in metres.
struct FakeGlobe final : IGlobe, IGlobeTravel {
    void ResetTravel() override {}
    void UpdatePlayerPosition(const glm::vec3&, LandPull&) override {}
    bool InsideLand(float, float) const override { return false; }
    void SavePosition() override { ++Saves; }
    float TravelDistance() const override { return Metres; }
    int Saves = 0;
    float Metres = 0.0f;
};

class EndScreensFixture : public ::testing::Test {
protected:
    static constexpr const char* EndPath = "UI/MainContainer/End";
    static constexpr const char* BackPath = "UI/MainContainer/Back";
    // A screen switch: fade-out and fade-in, with a frame to spare.
    static constexpr int SwitchFrames = 62;

    void SetUp() override {
        // The screens' scene names the UI kit's, the core's and the screens' components.
        RegisterUiComponents();
        RegisterCoreComponents();
        RegisterScreensComponents();
        Time::UseClock(std::make_unique<FixedClock>(1.0 / 60.0));
        auto store = std::make_unique<MemoryPreferenceStore>();
        Store = store.get();
        Preferences::Use(std::move(store));
        SceneRuntime::Install();
        Tweens::Install();
        UiDisplay::SetSize({720.0f, 1280.0f});
        Resources::SetRoot(SHARK_SCREENS_FIXTURES);
        Scripted = &Ads::UseScripted();
        GameConfig::InitDefaults();
        GamePurchase::Init();
        MissionJudgeLink::Use(&Judge);
        GlobeLink::Use(&Globe);
        GameOptions::UseGlobe(&Globe);
    }

    void TearDown() override {
        MissionJudgeLink::Reset();
        GlobeLink::Reset();
        GameOptions::UseGlobe(nullptr);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) App::RunFrame();
    }
    static int FramesFor(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

    static void Switches(std::map<std::string, std::string> values) {
        RemoteSwitches::StartWaiting();
        RemoteSwitches::Deliver(std::move(values));
    }

    // Loads the scene and lets the controller open its first screen (the menu, or Back with idle coins).
    void LoadScene() {
        ASSERT_TRUE(SceneManager::LoadScene("end_screens"));
        Frames(SwitchFrames);
        ASSERT_NE(Main::Instance(), nullptr);
    }

    // Ends the level being played and waits until the end screen has come up (its Show has run), or,
    // when the screen is expected to leave by itself, until that switch too has been made.
    void EndLevel(bool stays = true) {
        GameBase::Pause = false;
        Main::Instance()->OnEndGame();
        Frames(SwitchFrames);
        if (stays) {
            ASSERT_EQ(Main::Instance()->ActiveScreenName(), "End");
        }
    }

    // An object by its path from the scene's "UI" root, shown or hidden.
    static GameObject* Object(const std::string& path) {
        GameObject* root = GameObject::Find("UI");
        if (!root || !path.starts_with("UI/")) return nullptr;
        Transform* t = root->GetTransform().Find(std::string_view(path).substr(3));
        return t ? &t->GetGameObject() : nullptr;
    }
    static bool Visible(const std::string& path) {
        GameObject* o = Object(path);
        return o && o->ActiveInHierarchy();
    }
    static Button* ButtonAt(const std::string& path) {
        GameObject* o = Object(path);
        return o ? o->GetComponent<Button>() : nullptr;
    }
    // Whether the player can tap it now: shown and taking taps.
    static bool Tappable(const std::string& path) {
        Button* b = ButtonAt(path);
        return b && b->GetGameObject().ActiveInHierarchy() && b->IsInteractable();
    }
    // A tap as the player makes it: only a shown, interactable button reacts.
    static bool Tap(const std::string& path) {
        if (!Tappable(path)) return false;
        ButtonAt(path)->OnClick.Raise();
        return true;
    }
    static std::string TextAt(const std::string& path) {
        GameObject* o = Object(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->GetText() : std::string("<no label>");
    }

    static int CustomEvents(const std::string& name) {
        int n = 0;
        for (const AnalyticsEvent& e : Analytics::Events())
            if (e.Kind == AnalyticsKind::Custom && e.Name == name) ++n;
        return n;
    }
    // Taps the dashboards count, by button name.
    static int UiInteractions(const std::string& button) {
        int n = 0;
        for (const AnalyticsEvent& e : Analytics::Events()) {
            if (e.Name != "ui_interaction") continue;
            const auto it = e.Params.find("button_name");
            if (it != e.Params.end() && std::get<std::string>(it->second) == button) ++n;
        }
        return n;
    }
    static int MissionEvents(AnalyticsKind kind) {
        int n = 0;
        for (const AnalyticsEvent& e : Analytics::Events())
            if (e.Kind == kind) ++n;
        return n;
    }
    int RewardedRequests(const std::string& location) const {
        int n = 0;
        for (const ScriptedAds::Request& r : Scripted->Requests())
            if (r.Kind == AdKind::Rewarded && r.Location == location) ++n;
        return n;
    }
    int Interstitials() const {
        int n = 0;
        for (const ScriptedAds::Request& r : Scripted->Requests())
            if (r.Kind == AdKind::Interstitial) ++n;
        return n;
    }

    MemoryPreferenceStore* Store = nullptr;
    ScriptedAds* Scripted = nullptr;
    FakeJudge Judge;
    FakeGlobe Globe;
};

}  // namespace shark::screenstest
