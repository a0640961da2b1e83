/*
 * Runs the HUD's booster gauge and checks that a booster switches a set of global settings for its
 * time and puts them back however it ends. The fixture links fake hunters, wakes a Main without
 * starting it and loads the gauge from its template; a test then runs one frame, starts a booster
 * through the static call or the core's link, and steps time. Now gathers the settings from the
 * places they are spread over, so that one comparison covers them all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "core/BoosterStartLink.h"
#include "core/BoostersLink.h"
#include "core/GameBase.h"
#include "core/GameColors.h"
#include "core/GameOptions.h"
#include "core/HunterBoostLink.h"
#include "core/Main.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "render/SpriteSheetRenderer.h"
#include "schools/BoidSystem.h"
#include "screens/UIBooster.h"

using namespace shark;
using shark::screenstest::HudFixture;

namespace {

// What the hunters were last told.
struct FakeHunters final : IHunterBoost {
    void SetHunterTimeScale(float scale) override { Pace = scale; }
    void SetHuntersIgnorePlayerSize(bool ignore) override { IgnoreSize = ignore; }
    // No setting in these tests uses −1, so a pace of 1 after a booster shows that the hunters
    // were really told to go back to normal.
    float Pace = -1.0f;
    bool IgnoreSize = false;
};

// Every setting a booster may switch, read at one moment.
struct Settings {
    float HunterPace;
    bool IgnoreSize;
    float SpritePace;
    float SpriteScale;
    float SteeringPace;
    bool AllGold;
    bool Camera;
};

class ScreensUIBooster : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The fake has to be linked before the gauge exists and unlinked in TearDown, while the
        // member it points to is still alive.
        HunterBoostLink::Use(&Hunters);
        // The screen flow's switches without its screens: awake, never started.
        GameObject* ui = GameObject::Create("UI");
        ui->SetActive(false);
        MainFlow = ui->AddComponent<Main>();
        // Disabling the component while its object is inactive lets the activation below wake it
        // without enabling it, so it never gets to start and look for screens that are absent
        // here.
        MainFlow->SetEnabled(false);
        ui->SetActive(true);
        // Pause is static and outlives a test; left on, it would freeze the booster's clock.
        GameBase::Pause = false;
        Gauge = Hud("Prefab/UI/Hud/Booster");
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // Gauge and Booster without a null check.
        ASSERT_NE(Gauge, nullptr);
        Booster = Gauge->GetComponent<UIBooster>();
        ASSERT_NE(Booster, nullptr);
    }
    void TearDown() override {
        HunterBoostLink::Reset();
        HudFixture::TearDown();
    }

    Settings Now() const {
        // The values are matched to the members of Settings by position. Several neighbours share
        // a type, so a swapped pair would still compile and compare the wrong things.
        return {Hunters.Pace,
                Hunters.IgnoreSize,
                SpriteSheetRenderer::TimeScale,
                SpriteSheetRenderer::Scale,
                BoidSystem::TimeScale,
                GameOptions::LevelAllFishIsGold,
                MainFlow->CameraBooster};
    }
    static void ExpectSettings(const Settings& got, const Settings& want) {
        EXPECT_FLOAT_EQ(got.HunterPace, want.HunterPace);
        EXPECT_EQ(got.IgnoreSize, want.IgnoreSize);
        EXPECT_FLOAT_EQ(got.SpritePace, want.SpritePace);
        EXPECT_FLOAT_EQ(got.SpriteScale, want.SpriteScale);
        EXPECT_FLOAT_EQ(got.SteeringPace, want.SteeringPace);
        EXPECT_EQ(got.AllGold, want.AllGold);
        EXPECT_EQ(got.Camera, want.Camera);
    }
    std::vector<std::string> IconsShown() const {
        std::vector<std::string> shown;
        // The names are visited in this fixed order, which makes the result comparable with a
        // plain list. All three children must exist in the template, as the result of Child is
        // used unchecked.
        for (const char* name : {"Coins", "Fat", "Stop"})
            if (Child(Gauge, name)->ActiveSelf()) shown.emplace_back(name);
        return shown;
    }
    float Fill() const { return Child(Gauge, "Bar/Fill")->GetComponent<Image>()->FillAmount; }

    FakeHunters Hunters;
    Main* MainFlow = nullptr;
    GameObject* Gauge = nullptr;
    UIBooster* Booster = nullptr;
};

// The state after any booster, including a hunter pace of 1, which is not the fake's starting
// value.
const Settings Normal{1.0f, false, 1.0f, 1.0f, 1.0f, false, false};

struct BoosterCase {
    const char* Name;
    GameBoosterType Type;
    const char* Icon;
    Settings While;
};

// The values of While follow the order of Settings: Fat, for one, slows hunters to 0.1, makes them
// ignore size, slows sprites to 0.2, doubles their scale and leaves steering at 1. Fat has to stay
// first, because the refusal test takes its expected settings from index 0.
const BoosterCase BoosterCases[] = {
    {"Fat", GameBoosterType::Fat, "Fat", {0.1f, true, 0.2f, 2.0f, 1.0f, false, true}},
    {"Stop", GameBoosterType::Stop, "Stop", {0.05f, false, 0.05f, 1.0f, 0.05f, false, true}},
    {"Coins", GameBoosterType::Coins, "Coins", {0.1f, false, 1.0f, 1.0f, 1.0f, true, true}},
};

class ScreensUIBoosterKinds : public ScreensUIBooster, public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(ScreensUIBoosterKinds, SwitchesItsSettingsForTwentySecondsThenPutsEverythingBack) {
    const BoosterCase& c = GetParam();
    Frames(1);
    EXPECT_FALSE(Gauge->ActiveSelf()) << "an idle gauge is out of sight";
    EXPECT_TRUE(UIBooster::Ready());
    GameOptions::LevelCoinsScale = 1.0f;

    // No frame runs between this start and the checks below, so the gauge, its icon and the
    // settings must all switch inside the call.
    ASSERT_TRUE(UIBooster::Start(c.Type, 20.0f));
    EXPECT_FALSE(UIBooster::Ready());
    EXPECT_TRUE(Gauge->ActiveSelf());
    EXPECT_EQ(IconsShown(), std::vector<std::string>{c.Icon});
    ExpectSettings(Now(), c.While);
    EXPECT_TRUE(MainFlow->VignetteCyan());
    EXPECT_FLOAT_EQ(GameOptions::LevelCoinsScale, 1.0f);

    // The waits add up to 10, 19.9 and 20.1 s. The fill is 10 / 20 = 0.5 at the first stop, and
    // the last two bracket the end of the 20 s.
    Frames(FramesFor(10.0f));
    EXPECT_NEAR(Fill(), 0.5f, 0.01f) << "the gauge empties with the time left";
    ExpectSettings(Now(), c.While);

    Frames(FramesFor(9.9f));
    EXPECT_EQ(Booster->Type(), c.Type) << "still running at 19.9 s";

    Frames(FramesFor(0.2f));
    EXPECT_EQ(Booster->Type(), GameBoosterType::None) << "over by 20.1 s";
    EXPECT_FALSE(Gauge->ActiveSelf());
    ExpectSettings(Now(), Normal);
    EXPECT_FALSE(MainFlow->VignetteCyan());
    EXPECT_TRUE(UIBooster::Ready());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScreensUIBoosterKinds, ::testing::ValuesIn(BoosterCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The refused type differs from the running one, so an overwritten type, icon or setting would
// show. Five seconds are played first, so a restarted clock would read 20 s instead of about 15 s.
TEST_F(ScreensUIBooster, ASecondBoosterWhileOneRunsIsRefusedAndChangesNothing) {
    Frames(1);
    ASSERT_TRUE(UIBooster::Start(GameBoosterType::Fat, 20.0f));
    Frames(FramesFor(5.0f));
    const float left = Booster->TimeLeft();

    EXPECT_FALSE(UIBooster::Start(GameBoosterType::Stop, 20.0f));
    EXPECT_EQ(Booster->Type(), GameBoosterType::Fat);
    EXPECT_FLOAT_EQ(Booster->TimeLeft(), left);
    EXPECT_FLOAT_EQ(Booster->TimeMax(), 20.0f);
    EXPECT_EQ(IconsShown(), std::vector<std::string>{"Fat"});
    ExpectSettings(Now(), BoosterCases[0].While);
}

TEST_F(ScreensUIBooster, RefusesNoneAndNeedsAGauge) {
    Frames(1);
    EXPECT_FALSE(UIBooster::Start(GameBoosterType::None, 20.0f));
    EXPECT_TRUE(UIBooster::Ready());
    // With no gauge alive Ready must answer false, not true for want of a running booster, and a
    // refused start must leave the gold switch off.
    Object::Destroy(Gauge);
    Frames(1);
    EXPECT_FALSE(UIBooster::Ready());
    EXPECT_FALSE(UIBooster::Start(GameBoosterType::Coins, 20.0f));
    EXPECT_FALSE(GameOptions::LevelAllFishIsGold);
}

// Each recolour comes one second after its cause. The start at 0 s gives the first run by 1.1 s,
// the booster ends at 2 s, and the second run is due at 3 s, before the last check at about 3.2 s.
TEST_F(ScreensUIBooster, CoinsBoosterRecoloursTheFishAtItsStartAndItsEnd) {
    Frames(1);
    ASSERT_TRUE(UIBooster::Start(GameBoosterType::Coins, 2.0f));
    EXPECT_EQ(GameColors::PendingFishRecolors(), 1u);
    Frames(FramesFor(1.1f));
    EXPECT_EQ(FishColors.Runs, 1) << "one second after the start: every fish takes the gold colour";
    Frames(FramesFor(1.0f));
    ASSERT_EQ(Booster->Type(), GameBoosterType::None);
    Frames(FramesFor(1.1f));
    EXPECT_EQ(FishColors.Runs, 2) << "and its own colour again after the end";
}

// The ways a running booster ends before its time.
struct EndCase {
    const char* Name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*End)();
};

const EndCase EndCases[] = {
    {"LevelEnd", [] { GameBase::OnLevelEnd().Raise(); }},
    {"CoreResetsTheLevel", [] { BoostersLink::Get()->ResetBoosters(); }},
    {"StaticReset", [] { UIBooster::Reset(); }},
};

class ScreensUIBoosterEnds : public ScreensUIBooster, public ::testing::WithParamInterface<EndCase> {};

// Stop is used because it changes three paces and the camera switch at once, and the settings are
// compared right after the call, with no frame in between that could tidy up late.
TEST_P(ScreensUIBoosterEnds, EveryBoosterSettingGoesBack) {
    Frames(1);
    ASSERT_NE(BoostersLink::Get(), nullptr) << "the gauge answers the core's seam";
    ASSERT_TRUE(UIBooster::Start(GameBoosterType::Stop, 20.0f));
    Frames(10);
    GetParam().End();
    ExpectSettings(Now(), Normal);
    EXPECT_FLOAT_EQ(GameOptions::LevelCoinsScale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Ends, ScreensUIBoosterEnds, ::testing::ValuesIn(EndCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Besides the settings, the gauge itself must go idle. The Coins start follows the level's end
// directly, so it also shows that a stopped gauge accepts a new booster at once.
TEST_F(ScreensUIBooster, LevelEndAndCoreResetAlsoStopTheGauge) {
    Frames(1);
    ASSERT_TRUE(UIBooster::Start(GameBoosterType::Fat, 20.0f));
    GameBase::OnLevelEnd().Raise();
    EXPECT_EQ(Booster->Type(), GameBoosterType::None);
    EXPECT_FALSE(Gauge->ActiveSelf());

    ASSERT_TRUE(UIBooster::Start(GameBoosterType::Coins, 20.0f));
    BoostersLink::Get()->ResetBoosters();
    EXPECT_EQ(Booster->Type(), GameBoosterType::None);
    EXPECT_TRUE(UIBooster::Ready());
}

// The core reaches the gauge only through this link, and the answer matters to the caller: true
// for a booster that started, false while another runs.
TEST_F(ScreensUIBooster, ASwallowedBoosterHunterStartsItThroughTheCoreSeam) {
    Frames(1);
    IBoosterStart* start = BoosterStartLink::Get();
    ASSERT_NE(start, nullptr);
    LogCapture log;
    EXPECT_TRUE(start->StartBooster(GameBoosterType::Coins, 20.0f));
    EXPECT_EQ(Booster->Type(), GameBoosterType::Coins);
    EXPECT_TRUE(log.Contains("[booster] coins for 20 s"));
    EXPECT_FALSE(start->StartBooster(GameBoosterType::Fat, 20.0f));
}

TEST_F(ScreensUIBooster, APausedLevelPausesTheBooster) {
    Frames(1);
    ASSERT_TRUE(UIBooster::Start(GameBoosterType::Stop, 20.0f));
    Frames(FramesFor(5.0f));
    GameBase::Pause = true;
    // The pause lasts 30 s, twice the 15 s left, so a clock that kept running would have ended the
    // booster. After it, 15.1 s of play use up the remainder.
    Frames(FramesFor(30.0f));
    EXPECT_EQ(Booster->Type(), GameBoosterType::Stop);
    EXPECT_NEAR(Booster->TimeLeft(), 15.0f, 0.02f);
    GameBase::Pause = false;
    Frames(FramesFor(15.1f));
    EXPECT_EQ(Booster->Type(), GameBoosterType::None);
}

}  // namespace
