/*
 * Fits a UI tree to the window and flattens it into a back-to-front list of graphics to draw or
 * query. Layout writes the root's transform and then the local positions below it; Collect then
 * walks the same tree, folding group effects and mask boxes on the way down. That order matters,
 * because Collect reads world corners that depend on the positions just written. Each walk skips
 * an inactive child together with its whole subtree.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDisplay.h"

namespace shark {

void Canvas::Describe(ComponentFields<Canvas>& f) {
    f.Add("ReferenceResolution", &Canvas::ReferenceResolution)
        .Add("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight)
        .Add("Expand", &Canvas::Expand)
        .Add("SortOrder", &Canvas::SortOrder);
}
SHARK_REGISTER_COMPONENT(Canvas, "Canvas")

float Canvas::ScaleFactor() const {
    const glm::vec2 screen = UiDisplay::Size();
    // The negated comparisons also catch NaN, so an unusable reference size gives scale 1 instead
    // of a division by zero.
    if (!(ReferenceResolution.x > 0.0f) || !(ReferenceResolution.y > 0.0f)) return 1.0f;
    if (Expand) return std::min(screen.x / ReferenceResolution.x, screen.y / ReferenceResolution.y);
    const float m = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / ReferenceResolution.x);
    const float logH = std::log2(screen.y / ReferenceResolution.y);
    // Blending logs gives a geometric mean: a 1440 × 1280 window on the 720 × 1280 reference has
    // ratios 2 and 1, so m = 0.5 gives about 1.41, not 1.5.
    return std::exp2(logW + (logH - logW) * m);
}

glm::vec2 Canvas::Size() const {
    return UiDisplay::Size() / ScaleFactor();
}

void Canvas::ApplyScreenTransform() const {
    Transform& t = GetTransform();
    const glm::vec2 centre = UiDisplay::Size() * 0.5f;
    t.SetLocalPosition({centre.x, centre.y, 0.0f});
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const float s = ScaleFactor();
    t.SetLocalScale({s, s, 1.0f});
}

namespace {
void LayoutTree(GameObject& o) {
    // An object without a RectTransform keeps its position, but its children are still laid out.
    if (const RectTransform* r = o.GetComponent<RectTransform>()) r->WriteLocalPosition();
    for (Transform* child : o.GetTransform().Children())
        if (child->GetGameObject().ActiveInHierarchy()) LayoutTree(child->GetGameObject());
}

UiClipRect Intersect(const UiClipRect& a, const glm::vec4& b) {
    if (!a.Enabled) return {true, b};
    glm::vec4 r(std::max(a.Rect.x, b.x), std::max(a.Rect.y, b.y), std::min(a.Rect.z, b.z),
                std::min(a.Rect.w, b.w));
    // Boxes that don't overlap would come out inverted: x spans 0 to 10 and 20 to 30 give 20 to
    // 10. Raising the far edge to 20 makes the clip empty, and it stays enabled so that nothing
    // shows.
    r.z = std::max(r.z, r.x);
    r.w = std::max(r.w, r.y);
    return {true, r};
}

void Collect(GameObject& o, CanvasGroup::Effect effect, UiClipRect clip, std::vector<Canvas::Element>& out) {
    // Effect and clip are passed by value, so what one branch adds never reaches its siblings.
    effect = CanvasGroup::Apply(o, effect);
    if (o.GetComponent<RectMask>() && o.GetComponent<RectMask>()->Enabled()) {
        if (const RectTransform* r = o.GetComponent<RectTransform>()) {
            const auto c = r->WorldCorners();
            // The clip is the axis-aligned box round the corners, so a rotated mask clips to more
            // than its own shape.
            glm::vec4 box(c[0], c[0]);
            for (const glm::vec2& p : c)
                box = {std::min(box.x, p.x), std::min(box.y, p.y), std::max(box.z, p.x),
                       std::max(box.w, p.y)};
            clip = Intersect(clip, box);
        }
    }
    o.ForEachComponent<Graphic>([&](Graphic& g) {
        if (g.Enabled()) out.push_back({&g, effect.Alpha, effect.BlocksTouches, effect.Interactable, clip});
    });
    for (Transform* child : o.GetTransform().Children())
        if (child->GetGameObject().ActiveInHierarchy()) Collect(child->GetGameObject(), effect, clip, out);
}

void Visit(GameObject& o, const std::function<void(GameObject&)>& visit) {
    visit(o);
    for (Transform* child : o.GetTransform().Children())
        if (child->GetGameObject().ActiveInHierarchy()) Visit(child->GetGameObject(), visit);
}
}  // namespace

void Canvas::Layout() {
    ApplyScreenTransform();
    LayoutTree(GetGameObject());
}

std::vector<Canvas::Element> Canvas::Elements() {
    std::vector<Element> out;
    if (!IsActiveAndEnabled()) return out;
    Layout();
    Collect(GetGameObject(), {}, {}, out);
    return out;
}

void Canvas::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    if (IsActiveAndEnabled()) Visit(GetGameObject(), visit);
}

void Canvas::Draw(IUiRenderer& renderer) {
    // Cleared before the active check, so a switched-off canvas keeps no old Graphic pointers.
    _drawList.clear();
    if (!IsActiveAndEnabled()) return;
    Layout();
    Collect(GetGameObject(), {}, {}, _drawList);
    for (const Element& e : _drawList) {
        // This tests the group alpha alone; a graphic whose own colour is transparent still gets
        // its Draw call.
        if (e.Alpha <= 0.0f) continue;
        UiDrawState state{e.Clip, e.Item->GetGameObject().Name()};
        e.Item->Draw(renderer, state, e.Alpha);
    }
}

std::vector<Canvas*> Canvas::InDrawOrder() {
    std::vector<Canvas*> all;
    InDrawOrder(all);
    return all;
}

void Canvas::InDrawOrder(std::vector<Canvas*>& out) {
    GameObject::FindObjectsOfType<Canvas>(out);
    std::erase_if(out, [](const Canvas* c) { return !c->Enabled(); });
    // Stable, by insertion: a handful of canvases, and std::stable_sort takes a buffer from the heap.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        std::size_t j = i;
        // The strict comparison stops at an equal SortOrder, which keeps ties in the order they
        // were found.
        for (; j > 0 && out[j - 1]->SortOrder > c->SortOrder; --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

}  // namespace shark
