#pragma once
// ScrollSnap: a horizontal list of pages swiped one at a time. The pages are the active children of
// Content; the list lines them up side by side, one page width apart (the list's own width unless
// PageWidth is set), each as large as the list. A drag moves the row with the finger, within the
// first and last page; on release the row slides to the page nearest to where it was let go.
// OnPageChanged is raised once for every change of the current page (not for a drag that comes back
// to the same page), with the new page's index.
//
// Switched off (SetEnabled(false)), it takes no drags; buttons on its pages still work.

#include "platform/Notification.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerHandler.h"

namespace shark {

class RectTransform;

class ScrollSnap : public PointerHandler {
public:
    Ref<RectTransform> Content;
    int StartingPage = 0;
    float SnapDuration = 0.25f;
    float PageWidth = 0.0f;
    Notification<int> OnPageChanged;

    static void Describe(ComponentFields<ScrollSnap>& f);

    int CurrentPage() const { return _page; }
    int PageCount() const;
    // Slides (or jumps, with animate false) to the page, clamped to the pages there are.
    void GoToPage(int page, bool animate = true);
    void NextPage() { GoToPage(_page + 1); }
    void PreviousPage() { GoToPage(_page - 1); }
    // Lines the pages up again (after pages were added or hidden).
    void ArrangePages();

    bool TakesDrags() const override { return IsActiveAndEnabled(); }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

protected:
    void Start() override;

private:
    float Width() const;
    float ScreenToUnits() const;
    bool _dragging = false;
    float _dragStartX = 0.0f;
    int _page = 0;
    Tween _snap;
};

}  // namespace shark
