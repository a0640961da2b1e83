/*
 * Checks two pieces of the heads-up display in headless frames: elements that stay hidden until
 * the mission index passes their level, and the decoration placed under the ring of the touch
 * layer. The first group sets the index through GameOptions, lets frames run and reads the alpha
 * and touch flags of the element's CanvasGroup. The second loads the real touch layer, switches
 * the touch controls on or off and looks at what hangs under the ring. Both the mission index and
 * the touch switch are global state, so each test sets them before the frames it depends on.
 */
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "core/GameOptions.h"
#include "core/ShowAfterMission.h"
#include "platform/input/GameInput.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/UIShowAfter.h"
#include "screens/UITouchGlobe.h"

using namespace shark;
using shark::screenstest::HudFixture;

namespace {

class ScreensShowAfter : public HudFixture {};

struct RevealCase {
    int Mission;       // the element's level
    int MissionIndex;  // the profile's
    bool Hidden;
};

class ScreensShowAfterByMission : public ScreensShowAfter,
                                  public ::testing::WithParamInterface<RevealCase> {};

TEST_P(ScreensShowAfterByMission, HiddenUntilTheLevelIsPassed) {
    const RevealCase& c = GetParam();
    GameOptions::SetMission(c.MissionIndex);
    // The object is inactive while the component is added, so Mission is set before the element
    // first judges whether it is due.
    GameObject* o = MakeInactive("Widget");
    o->AddComponent<UIShowAfter>()->Mission = c.Mission;
    o->SetActive(true);
    Frames(2);
    auto* group = o->GetComponent<CanvasGroup>();
    if (c.Hidden) {
        ASSERT_NE(group, nullptr) << "a fading group is added when missing";
        EXPECT_FLOAT_EQ(group->Alpha, 0.0f);
        EXPECT_FALSE(group->Interactable);
        EXPECT_FALSE(group->BlocksTouches);
    } else {
        EXPECT_EQ(group, nullptr) << "an element already due is left as it is";
    }
}

// The index has to be greater than the level, not equal: level 8 is still hidden at index 8 and
// shown at 9, and level 0 is hidden at index 0.
INSTANTIATE_TEST_SUITE_P(Missions, ScreensShowAfterByMission,
                         ::testing::Values(RevealCase{8, 0, true}, RevealCase{8, 8, true},
                                           RevealCase{8, 9, false}, RevealCase{0, 0, true},
                                           RevealCase{0, 1, false}, RevealCase{3, 20, false}));

TEST_F(ScreensShowAfter, FadesInOverOneSecondOnceTheIndexPassesIt) {
    GameOptions::SetMission(8);
    GameObject* o = MakeInactive("Widget");
    auto* group = o->AddComponent<CanvasGroup>();
    auto* reveal = o->AddComponent<UIShowAfter>();
    o->SetActive(true);
    EXPECT_EQ(reveal->Mission, 8) << "made in code without a level: after day 9";
    // Two seconds are twice the length of the fade, so a fade started too early would be finished
    // and visible here.
    Frames(FramesFor(2.0f));
    EXPECT_TRUE(reveal->Waiting());
    EXPECT_FLOAT_EQ(group->Alpha, 0.0f);

    GameOptions::SetMission(9);
    Frames(1);
    // Touches are accepted as soon as the fade starts, while the element is still almost
    // transparent.
    EXPECT_FALSE(reveal->Waiting());
    EXPECT_TRUE(group->Interactable);
    EXPECT_TRUE(group->BlocksTouches);
    Frames(FramesFor(0.5f));
    EXPECT_GT(group->Alpha, 0.0f);
    EXPECT_LT(group->Alpha, 1.0f);
    // Together with the frames before, this makes a little over 1.1 s, just past the one-second
    // fade.
    Frames(FramesFor(0.6f));
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f);
}

TEST_F(ScreensShowAfter, TheCoreAddsItByNameAndSetsItsLevel) {
    GameOptions::SetMission(0);
    GameObject* o = MakeInactive("NewUnlock");
    o->SetActive(true);
    // Here the object is already active when the component is added by name, so its level arrives
    // only afterwards. With level 0 and index 0 it must be hidden; the default level of 8 would
    // leave it hidden even at index 1, which the last check rules out.
    Component* c = o->AddComponent(IShowAfterMission::ComponentName);
    auto* reveal = dynamic_cast<IShowAfterMission*>(c);
    ASSERT_NE(reveal, nullptr);
    reveal->SetShowAfterMission(0);
    Frames(1);
    ASSERT_NE(o->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(o->GetComponent<CanvasGroup>()->Alpha, 0.0f) << "judged by the level set after adding";
    GameOptions::SetMission(1);
    Frames(FramesFor(1.1f));
    EXPECT_FLOAT_EQ(o->GetComponent<CanvasGroup>()->Alpha, 1.0f);
}

class ScreensTouchGlobe : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        Layer = Hud("Prefab/UI/Hud/TouchGlobe");
        ASSERT_NE(Layer, nullptr);
        Ring = Child(Layer, "Ring");
        ASSERT_NE(Ring, nullptr);
        Globe = Layer->GetComponent<UITouchGlobe>();
    }

    GameObject* Layer = nullptr;
    GameObject* Ring = nullptr;
    UITouchGlobe* Globe = nullptr;
};

TEST_F(ScreensTouchGlobe, DecorationGoesUnderTheRingOnceTheTouchControlsAreOn) {
    GameInput::SetTouchControlsEnabled(false);
    Frames(3);
    EXPECT_EQ(Globe->Decoration(), nullptr) << "touch controls off: nothing yet";
    EXPECT_FALSE(UITouchGlobe::Initialised());

    GameInput::SetTouchControlsEnabled(true);
    Frames(1);
    GameObject* d = Globe->Decoration();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(UITouchGlobe::Initialised());
    EXPECT_EQ(d->Parent(), Ring);
    EXPECT_FLOAT_EQ(d->GetTransform().LocalScale().x, 0.08f);
    EXPECT_FLOAT_EQ(d->GetTransform().LocalScale().y, 0.08f);
    EXPECT_EQ(d->GetTransform().LocalPosition(), glm::vec3(0.0f));
    Frames(5);
    EXPECT_EQ(Globe->Decoration(), d) << "in place: not made again";
}

TEST_F(ScreensTouchGlobe, DirtyAttachesAFreshDecorationAtTheNextFrame) {
    GameInput::SetTouchControlsEnabled(true);
    Frames(1);
    // A Ref turns empty once its object is destroyed, which a plain pointer cannot show; the test
    // uses it to tell that the old decoration is gone.
    Ref<GameObject> first(Globe->Decoration());
    ASSERT_TRUE(first);
    UITouchGlobe::Dirty();
    Frames(2);
    ASSERT_NE(Globe->Decoration(), nullptr);
    EXPECT_NE(Globe->Decoration(), first.Get());
    EXPECT_FALSE(first) << "the old one goes";
    // One child means the new decoration replaced the old one instead of being added beside it.
    EXPECT_EQ(Ring->GetTransform().ChildCount(), 1u);
}

TEST_F(ScreensTouchGlobe, WithoutARingNothingIsMade) {
    // With nothing to attach to, the layer has to run on without a decoration and must not report
    // itself as initialised.
    Object::Destroy(Ring);
    GameInput::SetTouchControlsEnabled(true);
    Frames(3);
    EXPECT_EQ(Globe->Decoration(), nullptr);
    EXPECT_FALSE(UITouchGlobe::Initialised());
}

}  // namespace
