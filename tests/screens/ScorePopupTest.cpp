// The "+N" raised over a world effect: the HUD's label on that effect (or under it) draws the text;
// labels elsewhere, and labels no longer enabled, are left alone.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "core/ScorePopup.h"
#include "platform/ui/Text.h"
#include "screens/UIBonus.h"

using namespace shark;
using shark::screenstest::ScreenFixture;

namespace {

class ScreensScorePopup : public ScreenFixture {};

TEST_F(ScreensScorePopup, TheLabelOnTheRaisedEffectDrawsTheText) {
    GameObject* effect = GameObject::Create("fx_fish_hunter");
    GameObject* child = GameObject::Create("Label", &effect->GetTransform());
    auto* onEffect = child->AddComponent<UIBonus>();
    onEffect->SetText("+0");
    GameObject* other = GameObject::Create("fx_elsewhere");
    auto* elsewhere = other->AddComponent<UIBonus>();
    elsewhere->SetText("+0");

    ScorePopup::Raise(*effect, "+1000");
    EXPECT_EQ(onEffect->Text, "+1000");
    ASSERT_NE(onEffect->Label(), nullptr);
    EXPECT_EQ(onEffect->Label()->Content, "+1000");
    EXPECT_EQ(elsewhere->Text, "+0") << "a pop-up raised on another effect";

    ScorePopup::Raise(*other, "+50");
    EXPECT_EQ(elsewhere->Text, "+50") << "a label on the effect's own object";
    EXPECT_EQ(onEffect->Text, "+1000");

    other->SetActive(false);
    ScorePopup::Raise(*other, "+7");
    EXPECT_EQ(elsewhere->Text, "+50") << "a disabled label no longer listens";
}

TEST_F(ScreensScorePopup, RaisingWithNoLabelDoesNothing) {
    GameObject* effect = GameObject::Create("fx_plain");
    ScorePopup::Raise(*effect, "+100");
    EXPECT_TRUE(ScorePopup::OnRaised().Empty());
}

}  // namespace
