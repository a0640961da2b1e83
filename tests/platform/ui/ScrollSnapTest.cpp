#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollSnap.h"

using namespace shark;
using shark::uitest::UiFixture;

namespace {
// Three pages of 600 units in a 600 × 800 view in the middle of the canvas, on a 1080-wide window,
// so a finger moves 1.5 pixels per unit.
class UiPages : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        UiDisplay::SetSize({1080.0f, 1920.0f});
        RectTransform* view = Make("View", glm::vec2(0.5f), glm::vec2(0.5f), {}, {600.0f, 800.0f});
        view->GetGameObject().AddComponent<Image>()->Color.a = 0.0f;  // catches swipes between buttons
        view->GetGameObject().AddComponent<RectMask>();
        RectTransform* content =
            Make("Content", glm::vec2(0.5f), glm::vec2(0.5f), {}, {}, &view->GetGameObject());
        for (int i = 0; i < 3; ++i) {
            RectTransform* page = Make("Page" + std::to_string(i), glm::vec2(0.5f), glm::vec2(0.5f), {}, {},
                                       &content->GetGameObject());
            Image* buy = MakeImage("Buy" + std::to_string(i), {}, {200.0f, 100.0f}, &page->GetGameObject());
            buy->GetGameObject().AddComponent<Button>()->OnClick.Add([this, i] { Clicks.push_back(i); });
        }
        List = view->GetGameObject().AddComponent<ScrollSnap>();
        List->Content = content;
        List->OnPageChanged.Add([this](int p) { Changes.push_back(p); });
        Content = content;
        Frames(1);  // Start lines the pages up
    }
    // Swipes across the middle of the view by a share of a page (negative: to the left).
    void SwipePages(float share) {
        const glm::vec2 mid(540.0f, 960.0f);
        Swipe(mid, mid + glm::vec2(share * 600.0f * 1.5f, 0.0f));
    }
    void Settle() { Frames(30); }

    ScrollSnap* List = nullptr;
    RectTransform* Content = nullptr;
    std::vector<int> Changes;
    std::vector<int> Clicks;
};
}  // namespace

TEST_F(UiPages, ASwipeSnapsToTheNearestPageAndNotifiesOnce) {
    ASSERT_EQ(List->PageCount(), 3);
    SwipePages(-0.6f);
    EXPECT_EQ(List->CurrentPage(), 1);
    EXPECT_EQ(Changes, (std::vector<int>{1}));
    Settle();
    EXPECT_NEAR(Content->AnchoredPosition.x, -600.0f, 1e-3f);
    EXPECT_EQ(Changes, (std::vector<int>{1}));

    // Less than half a page: back to where it was, no notification.
    SwipePages(-0.3f);
    Settle();
    EXPECT_NEAR(Content->AnchoredPosition.x, -600.0f, 1e-3f);
    EXPECT_EQ(Changes, (std::vector<int>{1}));

    // Far past the last page: the row stops at it.
    SwipePages(-3.0f);
    Settle();
    EXPECT_EQ(List->CurrentPage(), 2);
    EXPECT_NEAR(Content->AnchoredPosition.x, -1200.0f, 1e-3f);
    EXPECT_EQ(Changes, (std::vector<int>{1, 2}));
}

TEST_F(UiPages, ASwipeStartedOnAButtonScrollsInsteadOfClicking) {
    SwipePages(-0.6f);  // the swipe starts right over Buy0
    Settle();
    EXPECT_TRUE(Clicks.empty());
    EXPECT_EQ(List->CurrentPage(), 1);
    // A plain tap reaches the button on the page now shown, and the hidden pages are out of reach.
    Tap({540.0f, 960.0f});
    EXPECT_EQ(Clicks, (std::vector<int>{1}));
    Tap({540.0f + 600.0f * 1.5f, 960.0f});
    EXPECT_EQ(Clicks, (std::vector<int>{1}));
}

TEST_F(UiPages, PageButtonsStepAndASwitchedOffListIgnoresSwipes) {
    List->NextPage();
    List->NextPage();
    List->NextPage();
    EXPECT_EQ(Changes, (std::vector<int>{1, 2}));
    List->PreviousPage();
    Settle();
    EXPECT_NEAR(Content->AnchoredPosition.x, -600.0f, 1e-3f);

    List->SetEnabled(false);
    SwipePages(0.8f);
    Settle();
    EXPECT_EQ(List->CurrentPage(), 1);
    EXPECT_NEAR(Content->AnchoredPosition.x, -600.0f, 1e-3f);
}
