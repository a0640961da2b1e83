/*
 * Checks the UI tweens by starting them on a fresh image, canvas group and label, stepping the
 * tween service by hand and reading the animated fields. Run calls Tweens::Step directly instead
 * of running whole app frames, so time moves only when a test asks for it. One table-driven test
 * covers the end value of each kind of tween listed; the others watch values on the way through
 * OnUpdate, or check what happens when a tween is killed or its element destroyed.
 */
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/Random.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

using namespace shark;
using shark::uitest::UiFixture;

namespace {
// The members are public because the table's lambdas reach them through a UiTweening reference,
// which protected access would not allow from a test's derived class.
class UiTweening : public UiFixture {
public:
    void SetUp() override {
        UiFixture::SetUp();
        Fresh();
    }
    // New elements in their start state; the old ones go.
    void Fresh() {
        // Both pointers are null on the first call, from SetUp. Later calls must flush the
        // destroyed elements before building new ones, so nothing of the last case remains.
        if (Img) Object::Destroy(Img->GetGameObject());
        if (Label) Object::Destroy(Label->GetGameObject());
        SceneRuntime::FlushDestroyed();
        Img = MakeImage("Img", {10.0f, 20.0f}, {100.0f, 100.0f});
        Rect = Img->GetComponent<RectTransform>();
        Group = Img->GetGameObject().AddComponent<CanvasGroup>();
        Label = Make("Label", glm::vec2(0.5f), glm::vec2(0.5f), {}, {100.0f, 50.0f})
                    ->GetGameObject()
                    .AddComponent<Text>();
    }
    // Steps the service through `seconds` in 1/60 s frames.
    static void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, so 0.05 s gives 3 steps even if
        // the product falls just under 3.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) Tweens::Step(1.0f / 60.0f);
    }
    Image* Img = nullptr;
    RectTransform* Rect = nullptr;
    CanvasGroup* Group = nullptr;
    Text* Label = nullptr;
};

void ExpectNear(glm::vec4 got, glm::vec4 want, const std::string& what) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i], want[i], 1e-4f) << what << " component " << i;
    }
}
}  // namespace

TEST_F(UiTweening, EveryUiTweenReachesItsEndValue) {
    struct Case {
        const char* Name;
        std::function<void(UiTweening&)> Start;
        // Every value is widened to four components so that one comparison serves all cases;
        // unused ones are padded with zeros or repeat the value.
        std::function<glm::vec4(UiTweening&)> Read;
        glm::vec4 End;
    };
    const std::vector<Case> cases = {
        {"anchored position",
         [](UiTweening& t) {
             UiTweens::AnchorPos(*t.Rect, {-60.0f, 400.0f}, 0.8f);
         },
         [](UiTweening& t) { return glm::vec4(t.Rect->AnchoredPosition, 0, 0); },
         {-60.0f, 400.0f, 0, 0}},
        {"anchored x keeps y",
         [](UiTweening& t) { UiTweens::AnchorPosX(*t.Rect, 60.0f, 0.8f); },
         [](UiTweening& t) { return glm::vec4(t.Rect->AnchoredPosition, 0, 0); },
         {60.0f, 20.0f, 0, 0}},
        {"both anchors",
         [](UiTweening& t) {
             UiTweens::Anchors(*t.Rect, {1.0f, 1.0f}, 0.6f);
         },
         [](UiTweening& t) { return glm::vec4(t.Rect->AnchorMin, t.Rect->AnchorMax); },
         {1, 1, 1, 1}},
        {"anchor max",
         [](UiTweening& t) {
             // The minimum anchor must stay at the 0.5 that Make gave it, so both anchors are read
             // back.
             UiTweens::AnchorMax(*t.Rect, {0.75f, 1.0f}, 0.6f);
         },
         [](UiTweening& t) { return glm::vec4(t.Rect->AnchorMin, t.Rect->AnchorMax); },
         {0.5f, 0.5f, 0.75f, 1}},
        {"scale",
         [](UiTweening& t) { UiTweens::Scale(*t.Rect, 0.7f, 0.6f); },
         [](UiTweening& t) { return glm::vec4(t.Rect->GetTransform().LocalScale(), 0); },
         {0.7f, 0.7f, 0.7f, 0}},
        {"group fade", [](UiTweening& t) { UiTweens::Fade(*t.Group, 0.0f, 0.7f); },
         [](UiTweening& t) { return glm::vec4(t.Group->Alpha); }, glm::vec4(0.0f)},
        {"image fade keeps the colour",
         [](UiTweening& t) { UiTweens::Fade(*t.Img, 0.25f, 1.0f); },
         [](UiTweening& t) { return t.Img->Color; },
         {1, 1, 1, 0.25f}},
        {"text fade",
         [](UiTweening& t) { UiTweens::Fade(*t.Label, 0.0f, 1.0f); },
         [](UiTweening& t) { return t.Label->Color; },
         {1, 1, 1, 0}},
        {"fill", [](UiTweening& t) { UiTweens::Fill(*t.Img, 0.0f, 7.0f).SetEase(Ease::Linear); },
         [](UiTweening& t) { return glm::vec4(t.Img->FillAmount); }, glm::vec4(0.0f)},
        {"colour",
         [](UiTweening& t) {
             UiTweens::Color(*t.Label, {0.2f, 0.4f, 0.6f, 1.0f}, 0.5f);
         },
         [](UiTweening& t) { return t.Label->Color; },
         {0.2f, 0.4f, 0.6f, 1.0f}},
        {"jump ends in place",
         [](UiTweening& t) {
             // The target equals the start position, so the hops are the only movement and must
             // leave no offset behind.
             UiTweens::JumpAnchorPos(*t.Rect, {10.0f, 20.0f}, 10.0f, 4, 1.0f);
         },
         [](UiTweening& t) { return glm::vec4(t.Rect->AnchoredPosition, 0, 0); },
         {10.0f, 20.0f, 0, 0}},
    };
    for (const Case& c : cases) {
        Fresh();
        c.Start(*this);
        // A few frames first, then a long run: 8.05 s in all outlasts the longest tween, the 7 s
        // fill.
        Run(0.05f);
        Run(8.0f);
        ExpectNear(c.Read(*this), c.End, c.Name);
        // A finished tween must leave the service, or it would run on into the next case.
        EXPECT_EQ(Tweens::Count(), 0u) << c.Name;
    }
}

TEST_F(UiTweening, AJumpHopsAboveItsPathOnTheWay) {
    float highest = -1e9f;
    UiTweens::JumpAnchorPos(*Rect, {10.0f, 20.0f}, 10.0f, 4, 1.0f).OnUpdate([&] {
        highest = std::max(highest, Rect->AnchoredPosition.y);
    });
    Run(1.0f);
    // The path is level at y = 20 and a hop adds 10. The tolerance allows for frames that step
    // over the very top.
    EXPECT_NEAR(highest, 30.0f, 0.5f);
}

TEST_F(UiTweening, AShakeStaysWithinItsStrengthSnapsAndComesBack) {
    // The coin counter's shake: mostly up and down, whole units, fading out.
    Random::InitState(3);
    glm::vec2 widest(0.0f);
    UiTweens::ShakeAnchorPos(*Rect, 1.0f, {1.0f, 15.0f, 1.0f}, 5, 2.0f, true, true).OnUpdate([&] {
        const glm::vec2 d = Rect->AnchoredPosition - glm::vec2(10.0f, 20.0f);
        widest = glm::max(widest, glm::abs(d));
        // Holds on every frame because snapping is on and the start position is in whole units.
        EXPECT_EQ(Rect->AnchoredPosition, glm::round(Rect->AnchoredPosition));
    });
    Run(1.0f);
    EXPECT_LE(widest.x, 1.0f);
    EXPECT_LE(widest.y, 15.0f);
    // Without a lower bound, a shake that never moved would pass too.
    EXPECT_GE(widest.y, 5.0f);
    EXPECT_EQ(Rect->AnchoredPosition, glm::vec2(10.0f, 20.0f));
}

TEST_F(UiTweening, TweensOfADestroyedElementEndSilentlyAndKillByElement) {
    bool completed = false;
    UiTweens::Fade(*Img, 0.0f, 1.0f).OnComplete([&] { completed = true; });
    UiTweens::AnchorPos(*Rect, {100.0f, 100.0f}, 1.0f);
    UiTweens::Fade(*Label, 0.0f, 1.0f);
    // Tweens are matched by the component they were started on: the image's fade belongs to the
    // same object but is not counted.
    EXPECT_EQ(Tweens::Kill(Rect), 1);
    Object::Destroy(Img->GetGameObject());
    Run(1.0f);
    EXPECT_FALSE(completed);
    // The label is a separate element, so its fade still runs to the end.
    EXPECT_FLOAT_EQ(Label->Color.a, 0.0f);
}
