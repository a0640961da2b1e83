/*
 * Lays pages out in a row under Content and scrolls by moving Content alone: page i sits at i
 * times the width, so the row shows it at minus that. Dragging writes this position directly,
 * while GoToPage tweens it and owns the current page index. Both kill a running slide first,
 * because two writers of the same position would fight.
 */
#include "platform/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/tween/TweenProperty.h"
#include "platform/ui/RectTransform.h"

namespace shark {

void ScrollSnap::Describe(ComponentFields<ScrollSnap>& f) {
    f.Add("Content", &ScrollSnap::Content)
        .Add("StartingPage", &ScrollSnap::StartingPage)
        .Add("SnapDuration", &ScrollSnap::SnapDuration)
        .Add("PageWidth", &ScrollSnap::PageWidth);
}
SHARK_REGISTER_COMPONENT(ScrollSnap, "ScrollSnap")

namespace {
std::vector<RectTransform*> Pages(const RectTransform& content) {
    std::vector<RectTransform*> pages;
    for (Transform* child : content.GetTransform().Children()) {
        GameObject& o = child->GetGameObject();
        // Hidden or dying children take no slot, so a page index counts only the children kept
        // here, in child order.
        if (!o.ActiveSelf() || !o.IsAlive()) continue;
        if (auto* r = o.GetComponent<RectTransform>()) pages.push_back(r);
    }
    return pages;
}
}  // namespace

float ScrollSnap::Width() const {
    if (PageWidth > 0.0f) return PageWidth;
    const RectTransform* own = GetGameObject().GetComponent<RectTransform>();
    // The lower limit keeps the division by Width() in OnEndDrag valid for a list with no width
    // yet.
    return own ? std::max(own->Rect().Size.x, 1e-3f) : 1.0f;
}

// Canvas units of the list per screen pixel, so the row follows the finger exactly.
float ScrollSnap::ScreenToUnits() const {
    const RectTransform* own = GetGameObject().GetComponent<RectTransform>();
    if (!own) return 1.0f;
    // The length of the matrix's first column is the number of pixels one unit covers. At 2 pixels
    // per unit, a finger moving 100 pixels moves the row 50 units.
    const float pixels = glm::length(glm::vec2(own->WorldMatrix()[0]));
    return pixels > 1e-6f ? 1.0f / pixels : 1.0f;
}

int ScrollSnap::PageCount() const {
    const RectTransform* content = Content.Get();
    return content ? static_cast<int>(Pages(*content).size()) : 0;
}

void ScrollSnap::ArrangePages() {
    RectTransform* content = Content.Get();
    const RectTransform* own = GetGameObject().GetComponent<RectTransform>();
    if (!content || !own) return;
    const float w = Width();
    const glm::vec2 size(w, own->Rect().Size.y);
    // Content and pages share centred anchors and pivots, so positions are measured from centre to
    // centre. Content's own position is left alone, so the row stays where it was scrolled.
    content->AnchorMin = content->AnchorMax = content->Pivot = glm::vec2(0.5f);
    content->SizeDelta = size;
    const auto pages = Pages(*content);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        RectTransform* p = pages[i];
        p->AnchorMin = p->AnchorMax = p->Pivot = glm::vec2(0.5f);
        p->SizeDelta = size;
        p->AnchoredPosition = {static_cast<float>(i) * w, 0.0f};
    }
}

void ScrollSnap::Start() {
    ArrangePages();
    const int n = PageCount();
    _page = n > 0 ? std::clamp(StartingPage, 0, n - 1) : 0;
    // The first page is placed without a slide and without raising OnPageChanged.
    if (RectTransform* content = Content.Get()) content->AnchoredPosition = {-_page * Width(), 0.0f};
}

void ScrollSnap::GoToPage(int page, bool animate) {
    RectTransform* content = Content.Get();
    const int n = PageCount();
    if (!content || n == 0) return;
    page = std::clamp(page, 0, n - 1);
    _snap.Kill();
    const glm::vec2 end(-page * Width(), content->AnchoredPosition.y);
    if (animate && SnapDuration > 0.0f) {
        _snap = TweenProperty<glm::vec2>(
                    *content, [](RectTransform& r) { return r.AnchoredPosition; },
                    [](RectTransform& r, glm::vec2 v) { r.AnchoredPosition = v; }, end, SnapDuration)
                    .SetEase(Ease::OutCubic);
    } else {
        content->AnchoredPosition = end;
    }
    if (page != _page) {
        // The index changes before the slide ends, so two quick NextPage calls advance two pages.
        // It is also set before the event is raised, so handlers that read CurrentPage see the new
        // page.
        _page = page;
        OnPageChanged.Raise(page);
    }
}

void ScrollSnap::OnBeginDrag(const PointerEvent&) {
    RectTransform* content = Content.Get();
    if (!content || !IsActiveAndEnabled()) return;
    // Lets the finger catch the row in mid-slide; the drag then starts from wherever the row is.
    _snap.Kill();
    _dragging = true;
    _dragStartX = content->AnchoredPosition.x;
}

void ScrollSnap::OnDrag(const PointerEvent& e) {
    RectTransform* content = Content.Get();
    if (!_dragging || !content || !IsActiveAndEnabled()) return;
    // Position of the last page: three pages 800 wide give -1600. With no pages the limit is 0,
    // which keeps the clamp range valid.
    const float lowest = -static_cast<float>(std::max(PageCount() - 1, 0)) * Width();
    const float x = _dragStartX + (e.Position.x - e.PressPosition.x) * ScreenToUnits();
    content->AnchoredPosition.x = std::clamp(x, lowest, 0.0f);
}

void ScrollSnap::OnEndDrag(const PointerEvent& e) {
    if (!_dragging) return;
    // Takes in the release position before the nearest page is chosen.
    OnDrag(e);
    _dragging = false;
    const RectTransform* content = Content.Get();
    if (!content) return;
    // At -1250 with pages 800 wide, 1.56 rounds to page 2. A row let go near its old page slides
    // back, and GoToPage raises nothing.
    GoToPage(static_cast<int>(std::lround(-content->AnchoredPosition.x / Width())));
}

}  // namespace shark
