/*
 * Runs the bonus pop-up through headless frames and checks its growth and end of life, the place
 * of its label and the label's visibility. Where start scale or text matters, the object is built
 * inactive, filled in and then activated, so the component first wakes with those values. The
 * pop-up destroys itself, so the tests hold it and its label through Ref, which turns false once
 * the object is gone.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "ScreenFixture.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UIBonus.h"

using namespace shark;
using shark::screenstest::ScreenFixture;

namespace {

class ScreensUIBonus : public ScreenFixture {};

TEST_F(ScreensUIBonus, GrowsToOneAndAHalfOverThreeSecondsThenDestroysItself) {
    GameObject* o = GameObject::Create("Pop");
    o->SetActive(false);
    o->GetTransform().SetLocalScale(glm::vec3(2.0f));
    auto* bonus = o->AddComponent<UIBonus>();
    bonus->SetText("+100");
    Ref<GameObject> pop(o);
    o->SetActive(true);

    ASSERT_NE(bonus->Label(), nullptr);
    Ref<Text> label(bonus->Label());
    EXPECT_EQ(label->Content, "+100");

    Frames(FramesFor(1.5f));
    ASSERT_TRUE(pop);
    const float half = pop->GetTransform().LocalScale().x;
    EXPECT_GT(half, 2.0f);
    EXPECT_LT(half, 3.0f);
    // The label carries the growth relative to the start scale of 2: when the object reaches 3,
    // the label is at 1.5.
    EXPECT_FLOAT_EQ(label->Rect()->GetTransform().LocalScale().x, half / 2.0f) << "the label grows with it";

    // 90 frames have run, and these 89 make 179 of the 180 in three seconds. The next two step
    // past the end, so rounding of the last frame cannot matter.
    Frames(FramesFor(1.5f) - 1);
    ASSERT_TRUE(pop) << "still there just before the three seconds are up";
    Frames(2);
    EXPECT_FALSE(pop);
    EXPECT_FALSE(label) << "the label goes with its pop-up";
}

TEST_F(ScreensUIBonus, FinalScaleIsOneAndAHalfTimesTheStartScale) {
    GameObject* o = GameObject::Create("Pop");
    o->SetActive(false);
    o->GetTransform().SetLocalScale(glm::vec3(4.0f));
    o->AddComponent<UIBonus>();
    Ref<GameObject> pop(o);
    o->SetActive(true);
    float last = 0.0f;
    // The scale is read before each frame, so last keeps the value from the final frame the object
    // lived through. The five spare frames bound the loop, so a pop-up that stays alive fails the
    // test instead of hanging it.
    for (int i = 0; i < FramesFor(UIBonus::PopSeconds) + 5 && pop; ++i) {
        last = pop->GetTransform().LocalScale().x;
        Frames(1);
    }
    EXPECT_FALSE(pop);
    EXPECT_NEAR(last, 6.0f, 0.05f);
}

TEST_F(ScreensUIBonus, TemplatesCarryTheLabelAndItSitsWhereTheCameraSeesTheObject) {
    for (const char* path : {"Prefab/FX/fx_fish_hunter", "Prefab/FX/fx_fish_spawn"}) {
        SCOPED_TRACE(path);
        auto t = Template::Load(path);
        ASSERT_TRUE(t) << t.Error;
        Graphics::MainCamera().SetPosition({300.0f, 120.0f, -40.0f});
        // Right below the camera: the middle of the screen, whatever the camera's pixel size.
        GameObject* o = Instantiate(*t.Value, {300.0f, -50.0f, -40.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        auto* bonus = o->GetComponent<UIBonus>();
        ASSERT_NE(bonus, nullptr);
        bonus->SetText("+7");
        Frames(1);
        Text* label = bonus->Label();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Content, "+7");
        Canvas* canvas = label->Rect()->GetCanvas();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->GetGameObject().Name(), UIBonus::CanvasName);
        const glm::vec2 mid = canvas->Size() * 0.5f;
        EXPECT_NEAR(label->Rect()->AnchoredPosition.x, mid.x, 0.01f);
        EXPECT_NEAR(label->Rect()->AnchoredPosition.y, mid.y, 0.01f);

        // A point to the right of the camera (world +X is screen right) lands right of the middle.
        o->GetTransform().SetPosition({340.0f, 0.0f, -40.0f});
        Frames(1);
        EXPECT_GT(label->Rect()->AnchoredPosition.x, mid.x + 1.0f);
        Object::Destroy(o);
        Frames(1);
    }
    // Two pop-ups have come and gone, yet one canvas beyond the fixture's remains: it outlives its
    // pop-ups and the next one reuses it.
    EXPECT_EQ(GameObject::FindObjectsOfType<Canvas>().size(), 2u)
        << "the fixture's canvas and one pop-up canvas";
}

TEST_F(ScreensUIBonus, HiddenWhileItsObjectIsInactive) {
    GameObject* o = GameObject::Create("Pop");
    auto* bonus = o->AddComponent<UIBonus>();
    Frames(1);
    Ref<Text> label(bonus->Label());
    ASSERT_TRUE(label);
    // No frame runs between the switch and the check, so the label has to follow at once.
    o->SetActive(false);
    EXPECT_FALSE(label->GetGameObject().ActiveSelf());
    o->SetActive(true);
    EXPECT_TRUE(label->GetGameObject().ActiveSelf());
}

}  // namespace
