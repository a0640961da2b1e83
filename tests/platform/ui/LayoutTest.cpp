/*
 * Checks where UI rectangles end up on screen. Tests build RectTransforms under the fixture's
 * canvas, or load them from JSON, and compare their bounds in pixels with edges worked out by
 * hand. The window size set on UiDisplay determines the canvas's ScaleFactor, which turns canvas
 * units into pixels, with y growing upwards. The last two tests check that layout values and
 * references between controls survive the way through a template.
 */
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Toggle.h"

using namespace shark;
using shark::uitest::Bounds;
using shark::uitest::UiFixture;

namespace {
using UiLayout = UiFixture;

// The edges are numbered as in the vector: 0 left, 1 bottom, 2 right, 3 top.
void ExpectBounds(const glm::vec4& got, const glm::vec4& want, const std::string& what) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i], want[i], 0.01f) << what << " edge " << i;
    }
}

// Setup changes only what its case needs. It starts from a rectangle with centred anchors and
// pivot, no offset and no size.
struct PlacementCase {
    const char* Name;
    std::function<void(RectTransform&)> Setup;
    // Expected (min x, min y, max x, max y) in canvas units, given the canvas height.
    std::function<glm::vec4(float)> Expected;
};

// The canvas is 720 units wide in every window used with these cases, so x edges are constants and
// only y depends on the height h.
const std::vector<PlacementCase> Placements = {
    {"top-right corner with pivot in its corner",
     [](RectTransform& r) {
         // The pivot corner lands at (720 - 20, h - 30) = (700, h - 30), and the size extends left
         // and down from there to (600, h - 80).
         r.AnchorMin = r.AnchorMax = r.Pivot = {1.0f, 1.0f};
         r.AnchoredPosition = {-20.0f, -30.0f};
         r.SizeDelta = {100.0f, 50.0f};
     },
     [](float h) { return glm::vec4(600.0f, h - 80.0f, 700.0f, h - 30.0f); }},
    {"stretched with offsets",
     [](RectTransform& r) {
         r.AnchorMin = {0.0f, 0.0f};
         r.AnchorMax = {1.0f, 1.0f};
         // Offsets are measured from the matching anchor corner: the left edge is 0 + 10 and the
         // right edge 720 - 30 = 690.
         r.SetOffsetMin({10.0f, 20.0f});
         r.SetOffsetMax({-30.0f, -40.0f});
     },
     [](float h) { return glm::vec4(10.0f, 20.0f, 690.0f, h - 40.0f); }},
    {"centre anchor, pivot at its lower-left corner",
     [](RectTransform& r) {
         r.AnchorMin = r.AnchorMax = {0.5f, 0.5f};
         r.Pivot = {0.0f, 0.0f};
         // The lower-left corner is at (360 + 50, h / 2 - 100), and the size extends right and up
         // from it.
         r.AnchoredPosition = {50.0f, -100.0f};
         r.SizeDelta = {200.0f, 100.0f};
     },
     [](float h) { return glm::vec4(410.0f, h / 2 - 100.0f, 610.0f, h / 2); }},
    {"bar along the bottom edge, narrower than the canvas",
     [](RectTransform& r) {
         r.AnchorMin = {0.0f, 0.0f};
         r.AnchorMax = {1.0f, 0.0f};
         r.Pivot = {0.5f, 0.0f};
         r.AnchoredPosition = {0.0f, 15.0f};
         // SizeDelta is added to the span between the anchors. Across, that is 720 - 40 = 680,
         // centred from 20 to 700; upwards the span is zero, so 120 is the whole height.
         r.SizeDelta = {-40.0f, 120.0f};
     },
     [](float) { return glm::vec4(20.0f, 15.0f, 700.0f, 135.0f); }},
    {"anchored at a quarter of the height, scaled 2 about its pivot",
     [](RectTransform& r) {
         r.AnchorMin = r.AnchorMax = {0.5f, 0.25f};
         r.Pivot = {0.5f, 0.0f};
         r.SizeDelta = {40.0f, 10.0f};
         // The size doubles to 80 x 20 around the pivot at (360, h / 4), so it grows equally to
         // both sides but only upwards.
         r.SetScale(2.0f);
     },
     [](float h) { return glm::vec4(320.0f, h / 4, 400.0f, h / 4 + 20.0f); }},
};

struct WindowSize {
    glm::vec2 Pixels;
    float Scale;  // pixels per canvas unit
};
// The scale is the window width over 720, for example 1080 / 720 = 1.5, which leaves a canvas
// height of 2340 / 1.5 = 1560.
const std::vector<WindowSize> Windows = {
    {{720.0f, 1280.0f}, 1.0f}, {{540.0f, 960.0f}, 0.75f}, {{1080.0f, 2340.0f}, 1.5f}};
}  // namespace

TEST_F(UiLayout, AnchorsAndPivotsPlaceTheRectangleAtEveryWindowSize) {
    for (const WindowSize& w : Windows) {
        UiDisplay::SetSize(w.Pixels);
        const float canvasHeight = w.Pixels.y / w.Scale;
        EXPECT_FLOAT_EQ(Root->ScaleFactor(), w.Scale);
        for (const PlacementCase& c : Placements) {
            RectTransform* r = Make(c.Name, glm::vec2(0.5f), glm::vec2(0.5f), {}, {});
            c.Setup(*r);
            // Expected is in canvas units and Bounds in pixels, hence the factor.
            ExpectBounds(Bounds(*r), c.Expected(canvasHeight) * w.Scale,
                         std::string(c.Name) + " at " + std::to_string(static_cast<int>(w.Pixels.x)));
            Object::Destroy(r->GetGameObject());
        }
    }
}

TEST_F(UiLayout, ChildrenFollowTheirParentsRectangleAndRotation) {
    RectTransform* panel = Make("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f});
    RectTransform* inner =
        Make("Inner", {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 10.0f}, {20.0f, 20.0f}, &panel->GetGameObject());
    // The panel's lower-left corner is at (360 - 100, 640 - 50) = (260, 590), and the inner one
    // starts 10 further each way.
    ExpectBounds(Bounds(*inner), {270.0f, 600.0f, 290.0f, 620.0f}, "unrotated");
    // A quarter turn anticlockwise about the panel's centre: (x, y) → (-y, x) around (360, 640).
    panel->SetRotationZ(90.0f);
    // Relative to the centre, the inner corners (-90, -40) and (-70, -20) turn into (40, -90) and
    // (20, -70), which gives x 380 to 400 and y 550 to 570.
    ExpectBounds(Bounds(*inner), {380.0f, 550.0f, 400.0f, 570.0f}, "rotated");
    EXPECT_NEAR(panel->RotationZ(), 90.0f, 1e-3f);
    // The layout keeps the Transform in step: its position is the pivot in screen pixels.
    EXPECT_NEAR(panel->GetTransform().Position().x, 360.0f, 1e-3f);
    EXPECT_NEAR(panel->GetTransform().Position().y, 640.0f, 1e-3f);
}

TEST_F(UiLayout, SettingOneOffsetKeepsTheOppositeEdge) {
    RectTransform* r = Make("R", {0.5f, 0.5f}, {0.25f, 0.75f}, {5.0f, 7.0f}, {100.0f, 60.0f});
    const glm::vec2 max = r->OffsetMax();
    // Moving one corner while the other stays means changing position and size together. The
    // off-centre values passed to Make keep a mistake in their shares from cancelling out.
    r->SetOffsetMin({-80.0f, -90.0f});
    EXPECT_EQ(r->OffsetMin(), glm::vec2(-80.0f, -90.0f));
    EXPECT_NEAR(r->OffsetMax().x, max.x, 1e-4f);
    EXPECT_NEAR(r->OffsetMax().y, max.y, 1e-4f);
}

TEST_F(UiLayout, MatchingHeightFollowsTheWindowHeight) {
    Root->MatchWidthOrHeight = 1.0f;
    UiDisplay::SetSize({1440.0f, 1280.0f});
    // The height ratio 1280 / 1280 = 1 decides here; the width ratio would be 1440 / 720 = 2.
    EXPECT_FLOAT_EQ(Root->ScaleFactor(), 1.0f);
    EXPECT_EQ(Root->Size(), glm::vec2(1440.0f, 1280.0f));
    Root->MatchWidthOrHeight = 0.5f;  // halfway in log space: the geometric mean of 2 and 1
    EXPECT_NEAR(Root->ScaleFactor(), std::sqrt(2.0f), 1e-5f);
}

TEST_F(UiLayout, ExpandFitsTheWholeReferenceInPortraitAndLandscapeWindows) {
    Root->Expand = true;
    struct Case {
        glm::vec2 Pixels;
        glm::vec2 CanvasSize;
    };
    // Expand takes the smaller of the two ratios, so neither side shows less than the reference.
    // For 1280 x 720 they are 1.78 and 0.5625, and 1280 / 0.5625 gives the width of 2275.56.
    const Case cases[] = {
        {{540.0f, 960.0f}, {720.0f, 1280.0f}},       // the reference's shape: both ratios agree
        {{1080.0f, 2340.0f}, {720.0f, 1560.0f}},     // a tall phone follows its width
        {{1280.0f, 720.0f}, {2275.5555f, 1280.0f}},  // a landscape window follows its height
    };
    for (const Case& c : cases) {
        UiDisplay::SetSize(c.Pixels);
        EXPECT_NEAR(Root->Size().x, c.CanvasSize.x, 0.01f) << c.Pixels.x;
        EXPECT_NEAR(Root->Size().y, c.CanvasSize.y, 0.01f) << c.Pixels.x;
    }
}

TEST_F(UiLayout, SafeAreaKeepsContentsOutOfTheNotch) {
    UiDisplay::SetSize({1080.0f, 2340.0f});
    // The second inset is the bottom one and the fourth the top one, both in screen pixels.
    UiDisplay::SetSafeInsets({0.0f, 30.0f, 0.0f, 120.0f});
    RectTransform* safe = Make("Safe", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {});
    safe->GetGameObject().AddComponent<SafeArea>();
    // The bar hangs from the top edge of the safe panel, so its upper edge shows where that panel
    // ends.
    RectTransform* top =
        Make("TopBar", {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {100.0f, 50.0f}, &safe->GetGameObject());
    EXPECT_NEAR(Bounds(*top).w, 2340.0f - 120.0f, 0.01f);
    EXPECT_NEAR(Bounds(*safe).y, 30.0f, 0.01f);
    // A rotation of the phone changes the insets; the panel follows at once.
    UiDisplay::SetSafeInsets({0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(Bounds(*top).w, 2340.0f, 0.01f);
}

TEST_F(UiLayout, ScreensLoadFromSceneData) {
    const auto t = Template::Parse(R"({
      "name": "Menu",
      "components": [{ "type": "RectTransform" }, { "type": "Canvas", "MatchWidthOrHeight": 0 }],
      "children": [{
        "name": "Play", "scale": 1,
        "components": [
          { "type": "RectTransform", "AnchorMin": [0.5, 0], "AnchorMax": [0.5, 0], "Pivot": [0.5, 0],
            "AnchoredPosition": [0, 100], "SizeDelta": [300, 90] },
          { "type": "Image", "Sprite": "button_green", "Color": "#F9D041" },
          { "type": "Button", "PressedColor": "#C8C8C8" }
        ],
        "children": [{ "name": "Label", "components": [
          { "type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0] },
          { "type": "Text", "Text": "<size=40>PLAY</size>", "FontSize": 32, "Alignment": 4 }
        ]}]
      }]
    })",
                                   "Menu.json");
    ASSERT_TRUE(t) << t.Error;
    GameObject* menu = Instantiate(*t.Value);
    ASSERT_NE(menu, nullptr);
    const RectTransform* label =
        menu->GetTransform().Find("Play/Label")->GetGameObject().GetComponent<RectTransform>();
    // The button is 300 wide around x = 360 and 90 high from y = 100. The label's anchors span all
    // of it and its SizeDelta is zero, so both have the same edges.
    ExpectBounds(Bounds(*label), {210.0f, 100.0f, 510.0f, 190.0f}, "label fills the button");
}

TEST_F(UiLayout, ControlsFindTheirPartsThroughSceneReferences) {
    // Reference paths start at the template's root, not at the object holding the component: View
    // names its own child as "View/Row".
    const auto t = Template::Parse(R"({
      "name": "Shop",
      "components": [{ "type": "RectTransform" }, { "type": "Canvas" }, { "type": "ToggleGroup" }],
      "children": [
        { "name": "View", "components": [
            { "type": "RectTransform", "SizeDelta": [600, 400] },
            { "type": "Image", "Color": "#00000000" }, { "type": "RectMask" },
            { "type": "ScrollSnap", "Content": "View/Row", "StartingPage": 1 }],
          "children": [{ "name": "Row", "components": [{ "type": "RectTransform" }],
            "children": [
              { "name": "A", "components": [{ "type": "RectTransform" }] },
              { "name": "B", "components": [{ "type": "RectTransform" }] }] }] },
        { "name": "Skin", "components": [
            { "type": "RectTransform", "AnchoredPosition": [0, -400], "SizeDelta": [100, 100] },
            { "type": "Image" },
            { "type": "Toggle", "Group": "", "Checkmark": "Skin/Check", "IsOn": false }],
          "children": [{ "name": "Check", "components": [{ "type": "RectTransform" }, { "type": "Image" }] }] }
      ]
    })",
                                   "Shop.json");
    ASSERT_TRUE(t) << t.Error;
    GameObject* shop = Instantiate(*t.Value);
    // The list and the toggle group are read only after a frame has run, which gives them the
    // chance to set themselves up.
    Frames(1);
    auto* list = shop->GetTransform().Find("View")->GetGameObject().GetComponent<ScrollSnap>();
    ASSERT_NE(list, nullptr);
    // The pages are Row's two children, and they count from zero, so StartingPage 1 is the second
    // one.
    EXPECT_EQ(list->PageCount(), 2);
    EXPECT_EQ(list->CurrentPage(), 1);
    auto* toggle = shop->GetTransform().Find("Skin")->GetGameObject().GetComponent<Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->IsOn);  // the group's only member: the group turned it on
    // The checkmark has to follow the state the group set, not the false written in the JSON.
    EXPECT_TRUE(toggle->Checkmark->Enabled());
}
