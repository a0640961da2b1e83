/*
 * Builds small UI trees, runs the drawing pass into a recording renderer and checks the recorded
 * calls: their order, colour, clip and corner positions. Calls are looked up by label, which is
 * the name given to the object when it was made. Tests that draw more than once change the tree
 * and clear the recorder in between, so that the checks see the latest pass alone. The last test
 * reaches the same pass through the frame's draw phase instead of calling it directly.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiSystem.h"

using namespace shark;
using shark::uitest::UiFixture;

namespace {
using UiDraw = UiFixture;
using Strings = std::vector<std::string>;

// Gives the first call with this label, or null if nothing was drawn under it, which is how the
// tests prove that an object was skipped. The pointer leads into the recorder's own list, so look
// it up again after a Clear or another draw.
const RecordingUiRenderer::Call* CallOf(const RecordingUiRenderer& r, const std::string& label) {
    for (const auto& c : r.Calls())
        if (c.Label == label) return &c;
    return nullptr;
}
}  // namespace

TEST_F(UiDraw, CanvasGroupAlphasMultiplyDownTheTree) {
    RectTransform* outer = Make("Outer", glm::vec2(0.5f), glm::vec2(0.5f), {}, {300.0f, 300.0f});
    outer->GetGameObject().AddComponent<CanvasGroup>()->Alpha = 0.5f;
    RectTransform* inner =
        Make("Inner", glm::vec2(0.5f), glm::vec2(0.5f), {}, {200.0f, 200.0f}, &outer->GetGameObject());
    inner->GetGameObject().AddComponent<CanvasGroup>()->Alpha = 0.4f;
    Image* leaf = MakeImage("Leaf", {}, {50.0f, 50.0f}, &inner->GetGameObject());
    // Four different channel values let the test tell fading from darkening: alpha should end at
    // 0.5 × 0.4 × 0.5 = 0.1 while green stays at 0.5.
    leaf->Color = {1.0f, 0.5f, 0.25f, 0.5f};
    Image* beside = MakeImage("Beside", {}, {50.0f, 50.0f}, &outer->GetGameObject());

    RecordingUiRenderer rec;
    UiSystem::DrawAll(rec);
    ASSERT_NE(CallOf(rec, "Leaf"), nullptr);
    const glm::vec4 c = CallOf(rec, "Leaf")->Quads[0].Color;
    EXPECT_FLOAT_EQ(c.a, 0.5f * 0.4f * 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);  // groups fade, they do not darken
    EXPECT_FLOAT_EQ(CallOf(rec, "Beside")->Quads[0].Color.a, 0.5f);
    (void)beside;

    // A group at zero hides its subtree completely; IgnoreParentGroups starts afresh.
    inner->GetGameObject().GetComponent<CanvasGroup>()->IgnoreParentGroups = true;
    // With the outer group at zero, Beside must produce no call at all, not a transparent one.
    // Leaf no longer counts the outer group and gets 0.4 × 0.5 = 0.2.
    outer->GetGameObject().GetComponent<CanvasGroup>()->Alpha = 0.0f;
    rec.Clear();
    UiSystem::DrawAll(rec);
    EXPECT_EQ(CallOf(rec, "Beside"), nullptr);
    ASSERT_NE(CallOf(rec, "Leaf"), nullptr);
    EXPECT_FLOAT_EQ(CallOf(rec, "Leaf")->Quads[0].Color.a, 0.4f * 0.5f);
}

TEST_F(UiDraw, LaterSiblingsDrawOnTopAndMovingToFrontReordersThem) {
    Image* a = MakeImage("A", {}, {10.0f, 10.0f});
    MakeImage("A.child", {}, {5.0f, 5.0f}, &a->GetGameObject());
    MakeImage("B", {}, {10.0f, 10.0f});
    MakeImage("C", {}, {10.0f, 10.0f});
    RecordingUiRenderer rec;
    UiSystem::DrawAll(rec);
    EXPECT_EQ(rec.Labels(), (Strings{"A", "A.child", "B", "C"}));

    // Moving A takes its whole subtree along, so A.child still follows directly after A.
    a->GetTransform().SetAsLastSibling();
    rec.Clear();
    UiSystem::DrawAll(rec);
    EXPECT_EQ(rec.Labels(), (Strings{"B", "C", "A", "A.child"}));

    // Inactive objects and disabled graphics draw nothing.
    GameObject::Find("B")->SetActive(false);
    // Disabling the image component silences A alone. Its object stays active, so A.child is still
    // drawn.
    a->SetEnabled(false);
    rec.Clear();
    UiSystem::DrawAll(rec);
    EXPECT_EQ(rec.Labels(), (Strings{"C", "A.child"}));
}

TEST_F(UiDraw, CanvasesDrawBySortOrder) {
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<RectTransform>();
    overlay->AddComponent<Canvas>()->SortOrder = 10;
    MakeImage("OnOverlay", {}, {10.0f, 10.0f}, overlay);
    MakeImage("OnRoot", {}, {10.0f, 10.0f});
    RecordingUiRenderer rec;
    UiSystem::DrawAll(rec);
    EXPECT_EQ(rec.Labels(), (Strings{"OnRoot", "OnOverlay"}));
}

TEST_F(UiDraw, RectMaskClipsItsChildrenToItsRectangle) {
    RectTransform* view = Make("View", glm::vec2(0.5f), glm::vec2(0.5f), {}, {200.0f, 100.0f});
    view->GetGameObject().AddComponent<RectMask>();
    // Lies wholly outside the mask, at x 635 to 685 against the mask's right edge at 460. The call
    // is still recorded; the clip rectangle it carries is what hides it.
    MakeImage("Inside", {300.0f, 0.0f}, {50.0f, 50.0f}, &view->GetGameObject());
    MakeImage("Outside", {}, {10.0f, 10.0f});
    RecordingUiRenderer rec;
    UiSystem::DrawAll(rec);
    const auto* inside = CallOf(rec, "Inside");
    ASSERT_NE(inside, nullptr);
    EXPECT_TRUE(inside->Clip.Enabled);
    // Minimum corner, then maximum corner: 200 × 100 around the window's centre (360, 640).
    EXPECT_EQ(inside->Clip.Rect, glm::vec4(260.0f, 590.0f, 460.0f, 690.0f));
    EXPECT_FALSE(CallOf(rec, "Outside")->Clip.Enabled);
}

TEST_F(UiDraw, ImagesNameTheirSpriteAndDrawInScreenPixels) {
    UiDisplay::SetSize({1080.0f, 1920.0f});
    Image* img = MakeImage("Coin", {0.0f, 0.0f}, {100.0f, 40.0f});
    img->Sprite = "coin";
    RecordingUiRenderer rec;
    UiSystem::DrawAll(rec);
    ASSERT_EQ(rec.Calls().size(), 1u);
    const auto& call = rec.Calls()[0];
    EXPECT_EQ(call.Sprite, "coin");
    ASSERT_EQ(call.Quads.size(), 1u);
    // The canvas is scaled by 1.5 in this window, so 100 × 40 units become 150 × 60 pixels around
    // the centre (540, 960). Corner 0 is the lower left and corner 2 the one opposite.
    EXPECT_EQ(call.Quads[0].Pos[0], glm::vec2(540.0f - 75.0f, 960.0f - 30.0f));
    EXPECT_EQ(call.Quads[0].Pos[2], glm::vec2(540.0f + 75.0f, 960.0f + 30.0f));
}

TEST_F(UiDraw, TheDrawPhaseDrawsThroughTheInstalledRenderer) {
    MakeImage("Only", {}, {10.0f, 10.0f});
    RecordingUiRenderer rec;
    UiSystem::SetRenderer(&rec);
    UiSystem::Install();
    App::Phase(FramePhase::Draw).Raise();
    EXPECT_EQ(rec.Labels(), (Strings{"Only"}));
}
