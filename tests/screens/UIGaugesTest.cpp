/*
 * Drives the energy gauge, the health bar and the rotating component frame by frame and compares
 * what they leave on images, texts and transforms with worked-out values. The fixtures hold raw
 * pointers to one set of HUD objects, and the gauge and bar take their input from the shared
 * Shark.HealthNow. A new health value shows up in them only after Frames has stepped the loop, so
 * the order is to set the health, step, then assert. Reset on the health bar is the exception and
 * is checked with no frame in between.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/vec3.hpp>

#include "HudFixture.h"
#include "core/GameOptions.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UIEnergy.h"
#include "screens/UIHealth.h"
#include "screens/UIRotate.h"

using namespace shark;
using shark::screenstest::HudFixture;

namespace {

class ScreensGauges : public HudFixture {
protected:
    // The base fixture comes first because Hud needs its scene. A failed ASSERT here also keeps
    // the test body from running, so the tests can use Energy and Gauge without checking them
    // again.
    void SetUp() override {
        HudFixture::SetUp();
        Energy = Hud("Prefab/UI/Hud/Energy");
        ASSERT_NE(Energy, nullptr);
        Gauge = Energy->GetComponent<UIEnergy>();
        ASSERT_NE(Gauge, nullptr);
        Glow = Child(Energy, "Glow");
        Fill = Child(Energy, "Bar/Fill")->GetComponent<Image>();
    }

    GameObject* Energy = nullptr;
    UIEnergy* Gauge = nullptr;
    GameObject* Glow = nullptr;
    Image* Fill = nullptr;
};

// One health level and the look it must give. The shown alphas fit 1 − Health / 50: 25 gives 0.5,
// 10 gives 0.8 and 0 gives 1. At exactly 50 the glow is still off, so that row pins the edge.
struct EnergyCase {
    float Health;  // of 100
    float Fill;
    bool Glow;
    float GlowAlpha;  // when shown
    bool Pulsing;
};

class ScreensEnergyByHealth : public ScreensGauges, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(ScreensEnergyByHealth, FillGlowAndPulse) {
    const EnergyCase& c = GetParam();
    Shark.HealthNow = c.Health;
    Frames(1);
    EXPECT_FLOAT_EQ(Fill->FillAmount, c.Fill);
    EXPECT_EQ(Glow->ActiveSelf(), c.Glow);
    EXPECT_EQ(Gauge->Pulsing(), c.Pulsing);
    // A hidden glow has no colour to compare; the 0 alpha in those rows is only a filler.
    if (c.Glow) {
        const glm::vec4 color = Glow->GetComponent<Image>()->Color;
        EXPECT_FLOAT_EQ(color.a, c.GlowAlpha);
        // The scene's red (#FF3B30) stays; only its transparency follows the energy.
        EXPECT_FLOAT_EQ(color.r, 1.0f);
        // Colours are held as fractions, so the hex pair 3B, which is 59, is compared as 59/255,
        // with a small tolerance for rounding.
        EXPECT_NEAR(color.g, 59.0f / 255.0f, 1e-5f);
        EXPECT_NEAR(color.b, 48.0f / 255.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Health, ScreensEnergyByHealth,
                         ::testing::Values(EnergyCase{100.0f, 1.0f, false, 0.0f, false},
                                           EnergyCase{50.0f, 0.5f, false, 0.0f, false},
                                           EnergyCase{25.0f, 0.25f, true, 0.5f, true},
                                           EnergyCase{10.0f, 0.1f, true, 0.8f, true},
                                           EnergyCase{0.0f, 0.0f, true, 1.0f, true}));

// One pulse is two seconds up to 1.2 and two seconds back to 1, then it starts again. The frame
// spent on starting it shifts the timeline slightly, which the 0.01 tolerance absorbs.
TEST_F(ScreensGauges, PulseGrowsToOnePointTwoOverTwoSecondsAndStopsWhenEnergyIsBack) {
    Shark.HealthNow = 25.0f;
    Frames(1);
    ASSERT_TRUE(Gauge->Pulsing());
    Frames(FramesFor(2.0f));
    EXPECT_NEAR(Energy->GetTransform().LocalScale().x, 1.2f, 0.01f);
    Frames(FramesFor(2.0f));
    EXPECT_NEAR(Energy->GetTransform().LocalScale().x, 1.0f, 0.01f) << "and back";
    // One second into the next growth the scale is somewhere between 1 and 1.2; the low bound of
    // 1.01 proves movement without fixing the easing curve.
    Frames(FramesFor(1.0f));
    EXPECT_GT(Energy->GetTransform().LocalScale().x, 1.01f) << "endlessly";

    Shark.HealthNow = 60.0f;
    Frames(1);
    EXPECT_FALSE(Gauge->Pulsing());
    EXPECT_FALSE(Glow->ActiveSelf());
    EXPECT_FLOAT_EQ(Energy->GetTransform().LocalScale().x, 1.0f);
    // A further second shows that nothing goes on writing the scale after the pulse has ended.
    Frames(FramesFor(1.0f));
    EXPECT_FLOAT_EQ(Energy->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(ScreensGauges, WithoutAPlayerSharkTheGaugeStaysAsItIs) {
    PlayerSharkLink::Reset();
    // A preset value makes a write by the gauge during the three frames visible.
    Fill->FillAmount = 0.7f;
    Frames(3);
    EXPECT_FLOAT_EQ(Fill->FillAmount, 0.7f);
    EXPECT_FALSE(Gauge->Pulsing());
}

// The health bar, built in code: a fill, a sliding marker and the next level's number.
class ScreensHealthBar : public HudFixture {
protected:
    // Everything stays inactive until the references are wired, so that UIHealth does not start
    // with empty fields. The bar is switched on last, when its children are ready.
    void SetUp() override {
        HudFixture::SetUp();
        GameObject* bar = MakeInactive("HealthBar");
        GameObject* power = MakeInactive("Power", {}, bar);
        GameObject* marker = MakeInactive("Marker", {}, bar);
        GameObject* next = MakeInactive("Next", {}, bar);
        Power = power->AddComponent<Image>();
        Next = next->AddComponent<Text>();
        Health = bar->AddComponent<UIHealth>();
        Health->Power = Ref<Image>(Power);
        Health->Progress = Ref<RectTransform>(marker->GetComponent<RectTransform>());
        Health->LevelNext = Ref<Text>(Next);
        Marker = marker->GetComponent<RectTransform>();
        for (GameObject* o : {power, marker, next, bar}) o->SetActive(true);
    }

    UIHealth* Health = nullptr;
    Image* Power = nullptr;
    Text* Next = nullptr;
    RectTransform* Marker = nullptr;
};

TEST_F(ScreensHealthBar, ResetNamesTheNextLevelAndPutsTheMarkerAtFull) {
    GameOptions::SetMission(4);
    Shark.HealthNow = 0.0f;
    // At 3/60 of the gap per frame, 180 frames leave about 0.0001 of it. The marker is therefore
    // far from 0, and its return there must be Reset's doing.
    Frames(FramesFor(3.0f));
    ASSERT_GT(Health->MarkerProgress(), 0.9f);
    Shark.HealthNow = 100.0f;
    Health->Reset();
    EXPECT_EQ(Next->Content, "6") << "day 5 is played; the bar leads to day 6";
    EXPECT_FLOAT_EQ(Health->MarkerProgress(), 0.0f);
}

TEST_F(ScreensHealthBar, MarkerEasesTowardTheSpentShare) {
    Shark.HealthNow = 50.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(Power->FillAmount, 0.5f);
    // One frame: 0 + (0.5 − 0) × 3/60 = 0.025 of the way, x = 120 − 240 × 0.025.
    EXPECT_NEAR(Health->MarkerProgress(), 0.025f, 1e-5f);
    EXPECT_NEAR(Marker->AnchoredPosition.x, 114.0f, 1e-3f);
    // The half spent share maps to x = 120 − 240 × 0.5 = 0; a fully spent one maps to 120 − 240 =
    // −120.
    Frames(FramesFor(5.0f));
    EXPECT_NEAR(Marker->AnchoredPosition.x, 0.0f, 0.05f) << "settles half way";
    Shark.HealthNow = 0.0f;
    Frames(FramesFor(6.0f));
    EXPECT_NEAR(Marker->AnchoredPosition.x, -120.0f, 0.05f) << "empty: the far end";
}

struct RotateCase {
    float Speed;
    float Seconds;
    float Degrees;  // the z angle reached, in 0 … 360
};

class ScreensRotate : public HudFixture, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(ScreensRotate, TurnsAtItsSpeed) {
    const RotateCase& c = GetParam();
    GameObject* o = MakeInactive("Rays");
    auto* rotate = o->AddComponent<UIRotate>();
    rotate->Speed = c.Speed;
    o->SetActive(true);
    Frames(FramesFor(c.Seconds));
    EXPECT_NEAR(o->GetTransform().LocalEulerAngles().z, c.Degrees, 0.05f);
}

// The angle is read back within one turn: −45 for two seconds is −90, read as 270, the same as
// three seconds at 90.
INSTANTIATE_TEST_SUITE_P(Speeds, ScreensRotate,
                         ::testing::Values(RotateCase{90.0f, 1.0f, 90.0f}, RotateCase{-45.0f, 2.0f, 270.0f},
                                           RotateCase{90.0f, 3.0f, 270.0f}, RotateCase{0.0f, 1.0f, 0.0f}));

}  // namespace
