#pragma once
// Shared by the screen-flow tests: the small game scene of fixtures/Scenes/flow.json (Main, its screens,
// a menu with three upgrade buttons) on a 720 × 1280 window, a profile in memory, the built-in tuning,
// scripted ads, headless frames at 60 Hz, and journaling stand-ins for the shark, the map, the fish
// world, the mission card, the level track and the screens.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../game/FakeLinks.h"
#include "UiTap.h"
#include "core/AnalyticsAdapter.h"
#include "core/ChunkStreamerLink.h"
#include "core/CoreComponents.h"
#include "core/FishReleaseLink.h"
#include "core/GameAds.h"
#include "core/GameBase.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "core/IScreen.h"
#include "core/LevelTrack.h"
#include "core/Main.h"
#include "core/MissionCard.h"
#include "core/UIUpgradeButton.h"
#include "platform/Ads.h"
#include "platform/App.h"
#include "platform/PreferenceStore.h"
#include "platform/Preferences.h"
#include "platform/RemoteSwitches.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiDisplay.h"
#include "platform/ui/UiInput.h"

namespace shark::flowtest {

using fakes::Journal;

// What every stand-in was asked, in order.
inline Journal& Calls() {
    static Journal j;
    return j;
}

struct FakeCard final : Component, IMissionCard {
    std::string Kind;
    static void Describe(ComponentFields<FakeCard>& f) { f.Add("Kind", &FakeCard::Kind); }
    void SetMain() override { Calls().push_back(Kind + " main"); }
    void SetMission(const std::string& type) override { Calls().push_back(Kind + " bonus " + type); }
    void SetRandom() override { Calls().push_back(Kind + " random"); }
    void SetPosition(float x, float y) override {
        Calls().push_back(Kind + " at " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
    void SetFade(float) override {}
    void AutoMinimize(float) override {}
    void ShowWindow(float s) override { Calls().push_back(Kind + " show " + std::to_string(s)); }
    void HideWindow(float s) override { Calls().push_back(Kind + " hide " + std::to_string(s)); }
};

struct FakeTrack final : Component, ILevelTrack {
    static void Describe(ComponentFields<FakeTrack>&) {}
    void Generate() override { Calls().push_back("track"); }
};

struct FakeScreen final : Component, IScreen {
    static void Describe(ComponentFields<FakeScreen>&) {}
    void Show() override { Calls().push_back("show " + GetGameObject().Name()); }
};

struct FakeWorld final : IChunkStreamer, IFishRelease {
    void CheckPlayerPosition(const glm::vec3&) override {}
    void Rebuild() override { Calls().push_back("map"); }
    void ReleaseFish(int type, int count) override {
        Calls().push_back("fish " + std::to_string(count) + " of " + std::to_string(type));
    }
    void RemoveAllFish() override { Calls().push_back("no fish"); }
};

class FlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The flow's scenes name the core's and the UI kit's components and the stand-ins above.
        RegisterUiComponents();
        RegisterCoreComponents();
        ComponentRegistry::Register<FakeCard>("FakeCard");
        ComponentRegistry::Register<FakeTrack>("FakeTrack");
        ComponentRegistry::Register<FakeScreen>("FakeScreen");
        Calls().clear();
        Time::UseClock(std::make_unique<FixedClock>(1.0 / 60.0));
        Preferences::Use(std::make_unique<MemoryPreferenceStore>());
        Resources::SetRoot(SHARK_FLOW_FIXTURES);
        SceneRuntime::Install();
        Tweens::Install();
        UiDisplay::SetSize({720.0f, 1280.0f});
        Ads = &::shark::Ads::UseScripted();
        GameConfig::Init();
        AnalyticsAdapter::Install();
        PlayerSharkLink::Use(&Shark);
        ChunkStreamerLink::Use(&World);
        FishReleaseLink::Use(&World);
    }

    // The remote switches the test wants, before the scene starts.
    static void Remote(std::map<std::string, std::string> values) {
        RemoteSwitches::StartWaiting();
        RemoteSwitches::Deliver(std::move(values));
    }

    // Loads the scene and lets every fade end.
    void Open() {
        ASSERT_TRUE(SceneManager::LoadScene("flow"));
        Settle();
        ASSERT_NE(Main::Instance(), nullptr);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) App::RunFrame();
    }
    // Long enough for a screen switch (0.3 s out, 0.7 s in) to end.
    static void Settle() { Frames(70); }

    static Main& M() { return *Main::Instance(); }
    static GameObject* Find(const std::string& path) { return GameObject::Find("UI/MainContainer/" + path); }
    static UIUpgradeButton& Upgrade(const std::string& name) {
        return *Find("Menu/Buttons/" + name)->GetComponent<UIUpgradeButton>();
    }
    static bool Shown(const std::string& path) {
        GameObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    static int CountOf(const std::string& call) {
        int n = 0;
        for (const std::string& c : Calls()) n += c == call;
        return n;
    }
    static void Tap(const std::string& path) {
        GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        test::TapCentre(*o, 1280.0f, [] { Frames(1); });
    }

    Journal SharkCalls;
    fakes::FakeShark Shark{SharkCalls};
    FakeWorld World;
    ScriptedAds* Ads = nullptr;
};

}  // namespace shark::flowtest
