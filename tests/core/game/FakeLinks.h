/*
 * Lets code that works through the links run without the real shark, missions, globe, boss and
 * other partners. AllFakes owns one journal and one fake for each link it installs; its
 * constructor hands the fakes to the links and its destructor resets them. Fakes that hold the
 * journal push short texts, which tests compare as whole strings. Colours, durations, tap counts
 * and fish settings go into plain fields, where a test reads the latest value. The fakes refer to
 * the journal without owning it, so it must outlive them.
 */
#pragma once
// Stand-ins for the parts of the game the core talks to. Each writes what it was asked into one shared
// journal, so a test sees calls of different parts in the order they happened.

#include <string>
#include <vector>

#include "core/AdsLink.h"
#include "core/AfterLevelLink.h"
#include "core/AnalyticsLink.h"
#include "core/BoostersLink.h"
#include "core/BossLink.h"
#include "core/FishColorsLink.h"
#include "core/GlobeLink.h"
#include "core/MainCameraLink.h"
#include "core/MissionsLink.h"
#include "core/PlayerSharkLink.h"
#include "core/ScreenFlowLink.h"
#include "core/TouchControlsLink.h"
#include "platform/Log.h"

namespace shark::fakes {

using Journal = std::vector<std::string>;

struct FakeShark final : IPlayerShark {
    explicit FakeShark(Journal& j) : J(j) {}
    void SetControllerEnabled(bool on) override { J.push_back(on ? "controller on" : "controller off"); }
    void SetBridgeEnabled(bool on) override { J.push_back(on ? "bridge on" : "bridge off"); }
    void ResetShark() override { J.push_back("shark reset"); }
    void ResetPosition() override { J.push_back("shark to start"); }
    // Each flash colour is kept in order, but only the duration of the latest flash.
    void FlashColor(const glm::vec4& color, float seconds) override {
        Flashes.push_back(color);
        FlashSeconds = seconds;
    }
    // No tween runs here: the target colour is stored at once beside its duration, so a test can
    // check the end colour without running frames.
    void TweenMaskColor(const glm::vec4& color, float seconds) override {
        Mask = color;
        MaskSeconds = seconds;
    }
    // The zero duration tells a tint set at once from a tweened one, and both from the starting
    // value of minus one.
    void SetMaskColor(const glm::vec4& color) override {
        Mask = color;
        MaskSeconds = 0.0f;
    }
    void SetModelVisible(bool visible) override { J.push_back(visible ? "model shown" : "model hidden"); }
    void UpdateFishSkin() override { J.push_back("skin loaded"); }
    void WearSkin(const std::string& skin) override { J.push_back("wear " + skin); }
    void Revive() override { J.push_back("shark revived"); }
    // std::to_string writes six decimals, so 5 seconds become "protection 5.000000", and tests
    // have to spell it that way.
    void SetReviveSafeTime(float seconds) override { J.push_back("protection " + std::to_string(seconds)); }
    // Kept without a journal entry. A test that calls EndLevel runs this callback, which stands
    // for the shark's end of a level.
    void SetEndGameCallback(std::function<void()> onEndGame) override { OnEndGame = std::move(onEndGame); }
    // The entry is written before the callback runs, so it precedes everything the callback
    // causes. Without a callback only the entry is made.
    void EndLevel() override {
        J.push_back("level ended by shark");
        if (OnEndGame) OnEndGame();
    }
    float Health() const override { return HealthNow; }
    float HealthMax() const override { return 100.0f; }
    std::function<void()> OnEndGame;
    // Open to tests, which can lower it; the maximum stays at 100.
    float HealthNow = 100.0f;
    // Not owned: whoever holds the fake has to declare the journal before it.
    Journal& J;
    std::vector<glm::vec4> Flashes;
    float FlashSeconds = 0.0f;
    // Outside the range of a colour, so a mask that nobody touched can be recognised.
    glm::vec4 Mask{-1.0f};
    float MaskSeconds = -1.0f;
};

struct FakeMissions final : IMissions {
    explicit FakeMissions(Journal& j) : J(j) {}
    void Init() override {
        J.push_back("missions init");
        // Also logged, because the fakes for ads and analytics report their Init only in the log.
        // The order of the three can be read there.
        Log::Info("[mission] Init: test");
    }
    void StartLevel() override { J.push_back("missions start level"); }
    void IncValue(const std::string& key, int value) override {
        J.push_back("inc " + key + " " + std::to_string(value));
    }
    std::string CurrentEname() const override { return Ename; }
    Journal& J;
    // Handed out as it stands, so it is empty until a test fills it.
    std::string Ename;
};

struct FakeAnalytics final : IAnalytics {
    explicit FakeAnalytics(Journal& j) : J(j) {}
    void Init() override { Log::Info("[events] init"); }
    void TrackStartGame() override { J.push_back("track start game"); }
    void TrackStartGoldLevel() override { J.push_back("track start gold level"); }
    Journal& J;
};

struct FakeAds final : IAds {
    void Init() override { Log::Info("[ads] init"); }
};

struct FakeBoosters final : IBoosters {
    explicit FakeBoosters(Journal& j) : J(j) {}
    void ResetBoosters() override { J.push_back("boosters reset"); }
    void MarkGlobeTouchDirty() override { J.push_back("globe touch dirty"); }
    Journal& J;
};

// A globe without land: no point lies inside it, and the caller's land pull is left as it was
// passed in.
struct FakeGlobe final : IGlobe {
    explicit FakeGlobe(Journal& j) : J(j) {}
    void ResetTravel() override { J.push_back("travel reset"); }
    void UpdatePlayerPosition(const glm::vec3&, LandPull&) override {}
    bool InsideLand(float, float) const override { return false; }
    void SavePosition() override {}
    Journal& J;
};

struct FakeBoss final : IBoss {
    explicit FakeBoss(Journal& j) : J(j) {}
    void SpawnBoss() override { J.push_back("boss spawn"); }
    void RemoveBoss() override { J.push_back("boss remove"); }
    Journal& J;
};

struct FakeAfterLevel final : IAfterLevel {
    explicit FakeAfterLevel(Journal& j) : J(j) {}
    void OnLevelEnd() override { J.push_back("after level"); }
    Journal& J;
};

// Taps are counted and not journaled, so they do not appear among the ordered calls.
struct FakeScreenFlow final : IScreenFlow {
    void DoSoundTap() override { ++Taps; }
    int Taps = 0;
};

struct FakeTouch final : ITouchControls {
    explicit FakeTouch(Journal& j) : J(j) {}
    void SetTouchControlsEnabled(bool on) override { J.push_back(on ? "touch on" : "touch off"); }
    Journal& J;
};

struct FakeFishColors final : IFishColors {
    // The settings are copied, so a test can read them after the caller's own object is gone.
    void RunOnce(const FishColorSettings& colors) override {
        ++Runs;
        Last = colors;
    }
    int Runs = 0;
    FishColorSettings Last;
};

struct FakeCamera final : IMainCamera {
    void SetBackgroundColor(const glm::vec4& color) override { Background = color; }
    glm::vec4 Background{-1.0f};
};

// Every link installed with a recording stand-in.
struct AllFakes {
    // Declared first, because the fakes below bind references to it. Members are built in this
    // order and destroyed in reverse, so the journal outlives them.
    Journal J;
    FakeShark Shark{J};
    FakeMissions Missions{J};
    FakeAnalytics Analytics{J};
    FakeAds Ads;
    FakeBoosters Boosters{J};
    FakeGlobe Globe{J};
    FakeBoss Boss{J};
    FakeAfterLevel AfterLevel{J};
    FakeScreenFlow ScreenFlow;
    FakeTouch Touch{J};
    FakeFishColors FishColors;
    FakeCamera Camera;

    // The links are given the addresses of this object's members, so it must stay alive and in
    // place for as long as the code under test uses the links.
    AllFakes() {
        PlayerSharkLink::Use(&Shark);
        MissionsLink::Use(&Missions);
        AnalyticsLink::Use(&Analytics);
        AdsLink::Use(&Ads);
        BoostersLink::Use(&Boosters);
        GlobeLink::Use(&Globe);
        BossLink::Use(&Boss);
        AfterLevelLink::Use(&AfterLevel);
        ScreenFlowLink::Use(&ScreenFlow);
        TouchControlsLink::Use(&Touch);
        FishColorsLink::Use(&FishColors);
        MainCameraLink::Use(&Camera);
    }
    // Without the resets the links would still point at destroyed fakes when the next test starts.
    ~AllFakes() {
        PlayerSharkLink::Reset();
        MissionsLink::Reset();
        AnalyticsLink::Reset();
        AdsLink::Reset();
        BoostersLink::Reset();
        GlobeLink::Reset();
        BossLink::Reset();
        AfterLevelLink::Reset();
        ScreenFlowLink::Reset();
        TouchControlsLink::Reset();
        FishColorsLink::Reset();
        MainCameraLink::Reset();
    }
    // The fakes of a copy would still write into the first object's journal, and destroying the
    // copy would reset links that the first object still serves.
    AllFakes(const AllFakes&) = delete;
    AllFakes& operator=(const AllFakes&) = delete;
};

}  // namespace shark::fakes
