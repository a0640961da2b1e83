/*
 * Turns window pointer events and the back key into calls on UI handlers. A Down hit-tests the
 * canvases from the front, picks the press and drag handlers and stores them in a record per
 * pointer id; Move and Up work from that record, so a touch stays with the handlers it began on.
 * Callbacks can re-enter this code, so Move works on a copy and Up erases the record before
 * calling out.
 */
#include "platform/ui/UiInput.h"

#include <map>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/Statics.h"
#include "platform/scene/Transform.h"
#include "platform/ui/BackKeyTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDisplay.h"

namespace shark {

namespace {
// Handlers are held as Ref, so one destroyed during the touch reads as null. Taken is separate
// from Press because a graphic without a handler still takes the touch.
struct Touch {
    bool Taken = false;
    Ref<PointerHandler> Press;
    Ref<PointerHandler> Drag;
    bool Dragging = false;
    bool Clickable = true;
    glm::vec2 PressPosition{0.0f};
    glm::vec2 Last{0.0f};
};

std::map<int, Touch>& Touches() {
    static std::map<int, Touch> touches;
    return touches;
}

const Statics::Registrar registrar("UiInput", &UiInput::Reset);

bool InClip(const UiClipRect& clip, glm::vec2 p) {
    return !clip.Enabled ||
           (p.x >= clip.Rect.x && p.y >= clip.Rect.y && p.x <= clip.Rect.z && p.y <= clip.Rect.w);
}

template <typename Want>
PointerHandler* HandlerFor(Graphic* hit, Want want) {
    if (!hit) return nullptr;
    // The canvas object itself is still searched; the climb ends there and never enters a canvas
    // above.
    for (GameObject* o = &hit->GetGameObject(); o; o = o->GetComponent<Canvas>() ? nullptr : o->Parent()) {
        for (PointerHandler* h : o->GetComponents<PointerHandler>())
            if (h->IsActiveAndEnabled() && want(*h)) return h;
    }
    return nullptr;
}

PointerHandler* PressHandler(Graphic* hit) {
    return HandlerFor(hit, [](const PointerHandler& h) { return h.TakesPresses(); });
}
PointerHandler* DragHandler(Graphic* hit) {
    return HandlerFor(hit, [](const PointerHandler& h) { return h.TakesDrags(); });
}

PointerEvent EventOf(int id, const Touch& t, glm::vec2 p) {
    return {id, p, t.PressPosition, p - t.Last};
}
}  // namespace

Graphic* UiInput::HitTest(glm::vec2 screen) {
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const std::vector<Canvas::Element> elements = (*c)->Elements();
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            if (!e->Item->RaycastTarget || !e->BlocksTouches || !InClip(e->Clip, screen)) continue;
            const RectTransform* r = e->Item->Rect();
            if (r && r->ContainsScreenPoint(screen)) return e->Item;
        }
    }
    return nullptr;
}

bool UiInput::Pointer(PointerPhase phase, glm::vec2 windowPosition, int pointerId) {
    // Flips to y up: at height 1280, window y 100 becomes 1180.
    const glm::vec2 p(windowPosition.x, UiDisplay::Size().y - windowPosition.y);
    auto& touches = Touches();
    if (phase == PointerPhase::Down) {
        // A down without the up of the touch before it (a lost event): finish the old one first.
        if (touches.contains(pointerId)) Pointer(PointerPhase::Up, windowPosition, pointerId);
        Graphic* hit = HitTest(p);
        Touch t;
        t.Taken = hit != nullptr;
        t.Press = PressHandler(hit);
        t.Drag = DragHandler(hit);
        t.PressPosition = t.Last = p;
        // Stored first, so IsPointerTaken already answers for this touch inside OnPointerDown.
        touches[pointerId] = t;
        if (PointerHandler* h = t.Press.Get()) h->OnPointerDown(EventOf(pointerId, t, p));
        return t.Taken;
    }
    auto it = touches.find(pointerId);
    if (it == touches.end()) return false;  // hovering, or a touch that began before a reset
    // Handlers may start other touches; work on a copy and store it back.
    Touch t = it->second;
    const PointerEvent e = EventOf(pointerId, t, p);
    if (phase == PointerPhase::Move) {
        // Press at (100, 100) and move to (106, 108): the distance is exactly 10, so the drag
        // begins. Without a drag handler a touch stays clickable however far it moves.
        if (!t.Dragging && t.Drag && glm::distance(p, t.PressPosition) >= DragThreshold) {
            t.Dragging = true;
            t.Clickable = false;
            t.Drag->OnBeginDrag(e);
        }
        if (t.Dragging)
            if (PointerHandler* d = t.Drag.Get()) d->OnDrag(e);
        t.Last = p;
        // Stored only if the touch is still there: one that a handler ended or Reset cleared must
        // not be revived.
        if (auto again = touches.find(pointerId); again != touches.end()) again->second = t;
        return t.Taken;
    }
    // Erased first, so that a handler starting a new touch with this id does not lose it.
    touches.erase(pointerId);
    if (PointerHandler* h = t.Press.Get()) {
        h->OnPointerUp(e);
        // A click needs the release point to lead to the same press handler.
        if (t.Clickable && PressHandler(HitTest(p)) == h) h->OnPointerClick(e);
    }
    if (t.Dragging)
        if (PointerHandler* d = t.Drag.Get()) d->OnEndDrag(e);
    return t.Taken;
}

bool UiInput::IsPointerTaken(int pointerId) {
    const auto it = Touches().find(pointerId);
    return it != Touches().end() && it->second.Taken;
}

bool UiInput::Back() {
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        std::vector<BackKeyTarget*> targets;
        (*c)->ForEachObject([&](GameObject& o) {
            for (BackKeyTarget* b : o.GetComponents<BackKeyTarget>())
                if (b->IsActiveAndEnabled()) targets.push_back(b);
        });
        if (!targets.empty()) {
            // The target visited last wins; raising only after the walk keeps the handler from
            // changing objects during it.
            targets.back()->OnBack.Raise();
            return true;
        }
    }
    return false;
}

void UiInput::Reset() {
    // No handler is told; later moves of these touches return false.
    Touches().clear();
}

}  // namespace shark
