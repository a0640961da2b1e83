/*
 * Sends taps, single pointer phases and back key presses into the UI and checks two separate
 * results: whether the UI took the input, which is the returned bool, and which buttons clicked,
 * which is collected in Clicks. The two can differ, as a panel or a disabled button takes a touch
 * without any click. Touch points are given in canvas units through Window or taken from a
 * rectangle through Over. A false result means that the touch is left for the game, such as its
 * movement stick.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/BackKeyTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"

using namespace shark;
using shark::uitest::UiFixture;

namespace {
class UiTouch : public UiFixture {
protected:
    // A button with its image, counting its clicks.
    Button* MakeButton(std::string name, glm::vec2 position, glm::vec2 size, GameObject* parent = nullptr) {
        // The image gives the button the area that can be touched and the tint that shows its
        // state, so it is made first and the button is added to the same object.
        Image* img = MakeImage(name, position, size, parent);
        auto* b = img->GetGameObject().AddComponent<Button>();
        // The name is captured by value because the handler runs long after this call has
        // returned.
        b->OnClick.Add([this, name] { Clicks.push_back(name); });
        return b;
    }
    // Button names in the order of their clicks, never cleared during a test, so each check covers
    // all taps so far.
    std::vector<std::string> Clicks;
};
using Strings = std::vector<std::string>;
}  // namespace

TEST_F(UiTouch, TheTopMostElementUnderTheTouchTakesIt) {
    Button* back = MakeButton("Back", {}, {200.0f, 200.0f});
    Button* front = MakeButton("Front", {50.0f, 0.0f}, {100.0f, 100.0f});
    // Back spans x 260 to 460 and Front x 360 to 460, so x = 420 lies on both and x = 280 on Back
    // alone.
    const glm::vec2 overlap = Window({360.0f + 60.0f, 640.0f});
    const glm::vec2 backOnly = Window({360.0f - 80.0f, 640.0f});

    EXPECT_TRUE(Tap(overlap));
    EXPECT_TRUE(Tap(backOnly));
    EXPECT_EQ(Clicks, (Strings{"Front", "Back"}));

    // The last sibling is drawn on top, and touches follow the same order, so Back now wins the
    // shared area.
    back->GetTransform().SetAsLastSibling();
    Tap(overlap);
    EXPECT_EQ(Clicks.back(), "Back");
    EXPECT_FALSE(Tap(Window({20.0f, 20.0f})));  // nothing there: the stick gets it
    (void)front;
}

TEST_F(UiTouch, HitsFollowRotationAndScale) {
    Button* bar = MakeButton("Bar", {}, {300.0f, 20.0f});
    // After the quarter turn the bar covers x 350 to 370 and y 490 to 790. The point at x = 460 is
    // now outside it and the one at y = 740 inside.
    bar->GetComponent<RectTransform>()->SetRotationZ(90.0f);
    EXPECT_FALSE(Tap(Window({360.0f + 100.0f, 640.0f})));  // where the bar was before turning
    EXPECT_TRUE(Tap(Window({360.0f, 640.0f + 100.0f})));
    EXPECT_EQ(Clicks, (Strings{"Bar"}));
}

TEST_F(UiTouch, AButtonUnderABlockingPanelIsNotHit) {
    Button* play = MakeButton("Play", {}, {200.0f, 80.0f});
    // A full-window dialog backdrop over it: shields everything beneath from touches.
    RectTransform* dialog = Make("Dialog", glm::vec2(0.5f), glm::vec2(0.5f), {}, {});
    // Stretched over the canvas, so wherever the button is, the dialog's image lies over it.
    dialog->Stretch();
    dialog->GetGameObject().AddComponent<Image>()->Color = {0.0f, 0.0f, 0.0f, 0.5f};
    dialog->GetGameObject().AddComponent<CanvasGroup>();

    // True although nothing clicks: the backdrop itself takes the touch, which also keeps it from
    // the game.
    EXPECT_TRUE(Tap(Over(*play->GetComponent<RectTransform>())));
    EXPECT_TRUE(Clicks.empty());

    // With the dialog's group letting touches through, the button is reached again.
    dialog->GetGameObject().GetComponent<CanvasGroup>()->BlocksTouches = false;
    EXPECT_TRUE(Tap(Over(*play->GetComponent<RectTransform>())));
    EXPECT_EQ(Clicks, (Strings{"Play"}));
}

TEST_F(UiTouch, AGroupThatLetsTouchesThroughHidesItsButtonsFromTouches) {
    RectTransform* hud = Make("Hud", glm::vec2(0.5f), glm::vec2(0.5f), {}, {400.0f, 400.0f});
    auto* group = hud->GetGameObject().AddComponent<CanvasGroup>();
    // The flag covers everything below the group, so the button inside cannot be hit either.
    // Nothing else lies under the point, and the tap is reported as not taken.
    group->BlocksTouches = false;
    Button* pause = MakeButton("Pause", {}, {100.0f, 100.0f}, &hud->GetGameObject());
    EXPECT_FALSE(Tap(Over(*pause->GetComponent<RectTransform>())));
    EXPECT_TRUE(Clicks.empty());
}

TEST_F(UiTouch, ANonInteractableGroupTakesTheTouchButDoesNotClick) {
    RectTransform* panel = Make("Panel", glm::vec2(0.5f), glm::vec2(0.5f), {}, {400.0f, 400.0f});
    auto* group = panel->GetGameObject().AddComponent<CanvasGroup>();
    Button* claim = MakeButton("Claim", {}, {100.0f, 100.0f}, &panel->GetGameObject());
    group->Interactable = false;
    // Must come after the group is switched off, since the tint is worked out from the state at
    // the time of the call.
    claim->ApplyTint();
    EXPECT_TRUE(Tap(Over(*claim->GetComponent<RectTransform>())));
    EXPECT_TRUE(Clicks.empty());
    EXPECT_EQ(claim->GetComponent<Image>()->Tint, claim->DisabledColor);

    group->Interactable = true;
    // Now the group allows clicks and the button itself does not. Both have to allow them, so the
    // list stays empty until the button is switched on again.
    claim->SetInteractable(false);
    Tap(Over(*claim->GetComponent<RectTransform>()));
    EXPECT_TRUE(Clicks.empty());
    claim->SetInteractable(true);
    Tap(Over(*claim->GetComponent<RectTransform>()));
    EXPECT_EQ(Clicks, (Strings{"Claim"}));
}

TEST_F(UiTouch, PressingTintsAndOnlyAReleaseOnTheSameButtonClicks) {
    Button* ok = MakeButton("Ok", {}, {100.0f, 100.0f});
    const glm::vec2 on = Over(*ok->GetComponent<RectTransform>());
    // Sent phase by phase instead of as a Tap, so that the state between press and release can be
    // checked. No finger is named, which means pointer 0.
    UiInput::Pointer(PointerPhase::Down, on);
    EXPECT_TRUE(ok->IsPressed());
    EXPECT_EQ(ok->GetComponent<Image>()->Tint, ok->PressedColor);
    EXPECT_TRUE(UiInput::IsPointerTaken(0));
    // Slid off and released elsewhere: no click, and the look comes back.
    EXPECT_TRUE(UiInput::Pointer(PointerPhase::Move, on + glm::vec2(300.0f, 0.0f)));
    // The release is 300 pixels from the centre of a button that reaches only 50 to each side. The
    // UI still reports it as taken, because a pointer belongs to the UI from its press to its
    // release, wherever it goes.
    EXPECT_TRUE(UiInput::Pointer(PointerPhase::Up, on + glm::vec2(300.0f, 0.0f)));
    EXPECT_TRUE(Clicks.empty());
    EXPECT_EQ(ok->GetComponent<Image>()->Tint, ok->NormalColor);
    EXPECT_FALSE(UiInput::IsPointerTaken(0));
}

TEST_F(UiTouch, TouchesOutsideAMaskMissWhatItHides) {
    RectTransform* view = Make("View", glm::vec2(0.5f), glm::vec2(0.5f), {}, {200.0f, 200.0f});
    view->GetGameObject().AddComponent<RectMask>();
    // The mask ends at x = 460 and the button starts at x = 610, so no part of it is visible or
    // can be touched.
    Button* hidden = MakeButton("Hidden", {300.0f, 0.0f}, {100.0f, 100.0f}, &view->GetGameObject());
    EXPECT_FALSE(Tap(Over(*hidden->GetComponent<RectTransform>())));
    EXPECT_TRUE(Clicks.empty());
}

TEST_F(UiTouch, TwoFingersAreTrackedApart) {
    Button* left = MakeButton("Left", {-200.0f, 0.0f}, {100.0f, 100.0f});
    EXPECT_TRUE(UiInput::Pointer(PointerPhase::Down, Over(*left->GetComponent<RectTransform>()), 1));
    // A press that hits nothing leaves its finger with the game for the whole gesture, even while
    // another finger holds a button.
    EXPECT_FALSE(UiInput::Pointer(PointerPhase::Down, Window({600.0f, 100.0f}), 2));  // the stick's finger
    EXPECT_FALSE(UiInput::Pointer(PointerPhase::Move, Window({620.0f, 100.0f}), 2));
    // Finger 2 is still down here. Its moves must not cancel or complete the press of finger 1.
    EXPECT_TRUE(UiInput::Pointer(PointerPhase::Up, Over(*left->GetComponent<RectTransform>()), 1));
    EXPECT_FALSE(UiInput::Pointer(PointerPhase::Up, Window({620.0f, 100.0f}), 2));
    EXPECT_EQ(Clicks, (Strings{"Left"}));
}

// Screens are made as later and later siblings, so Dialog lies over Shop. An inactive screen is
// passed over, and with no active target left the key is reported as not handled.
TEST_F(UiTouch, TheBackKeyGoesToTheTopMostOpenScreen) {
    std::vector<std::string> backs;
    auto screen = [&](const char* name) {
        RectTransform* r = Make(name, glm::vec2(0.5f), glm::vec2(0.5f), {}, {10.0f, 10.0f});
        r->GetGameObject().AddComponent<BackKeyTarget>()->OnBack.Add(
            [&backs, name] { backs.push_back(name); });
        return &r->GetGameObject();
    };
    EXPECT_FALSE(UiInput::Back());
    GameObject* shop = screen("Shop");
    GameObject* dialog = screen("Dialog");
    EXPECT_TRUE(UiInput::Back());
    dialog->SetActive(false);
    EXPECT_TRUE(UiInput::Back());
    shop->SetActive(false);
    EXPECT_FALSE(UiInput::Back());
    EXPECT_EQ(backs, (Strings{"Dialog", "Shop"}));
}
