/*
 * Resolves anchors, pivot, offset and size into rectangles and positions, and converts between an
 * element's local space and the screen. Rect and ParentRect call each other up the tree until a
 * canvas, whose size comes from the window, so nothing is cached and field changes count at once.
 * World-space queries go through WorldMatrix, which first writes the positions of the whole chain
 * into the Transforms.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace shark {

void RectTransform::Describe(ComponentFields<RectTransform>& f) {
    f.Add("AnchorMin", &RectTransform::AnchorMin)
        .Add("AnchorMax", &RectTransform::AnchorMax)
        .Add("Pivot", &RectTransform::Pivot)
        .Add("AnchoredPosition", &RectTransform::AnchoredPosition)
        .Add("SizeDelta", &RectTransform::SizeDelta);
}
SHARK_REGISTER_COMPONENT(RectTransform, "RectTransform")

RectTransform* RectTransform::ParentRectTransform() const {
    Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>();
}

UiRect RectTransform::ParentRect() const {
    if (const Canvas* canvas = GetGameObject().GetComponent<Canvas>()) {
        // A canvas root fills the window: its pivot is the window's centre.
        const glm::vec2 size = canvas->Size();
        return {-size * 0.5f, size};
    }
    if (const RectTransform* parent = ParentRectTransform()) return parent->Rect();
    // With no RectTransform directly above, anchors resolve against a default rectangle.
    return {};
}

glm::vec2 RectTransform::LocalPivotPosition() const {
    if (GetGameObject().GetComponent<Canvas>()) return glm::vec2(0.0f);
    const UiRect parent = ParentRect();
    const glm::vec2 lo = parent.Min + AnchorMin * parent.Size;
    const glm::vec2 hi = parent.Min + AnchorMax * parent.Size;
    // The pivot picks a point between the two anchors and the offset is added to it. In a 720 ×
    // 1280 canvas, with anchors and pivot all at (1, 1) and an offset of (-20, -20), both anchor
    // points are (360, 640) and the result is (340, 620).
    return lo + (hi - lo) * Pivot + AnchoredPosition;
}

UiRect RectTransform::Rect() const {
    if (const Canvas* canvas = GetGameObject().GetComponent<Canvas>()) {
        const glm::vec2 size = canvas->Size();
        return {-size * 0.5f, size};
    }
    const UiRect parent = ParentRect();
    // SizeDelta is added to the anchored span: stretched across a width of 720, -40 gives 680.
    // With equal anchors the span is zero and SizeDelta is the size itself.
    const glm::vec2 size = (AnchorMax - AnchorMin) * parent.Size + SizeDelta;
    // Local space has the pivot at its origin, so a width of 680 with pivot 0.5 runs from -340 to
    // 340.
    return {-Pivot * size, size};
}

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    // Only the lower-left corner moves. With pivot 0.5 and d = 10, the size loses 10 and the pivot
    // shifts by 5, which leaves the upper-right corner where it was.
    const glm::vec2 d = offset - OffsetMin();
    SizeDelta -= d;
    AnchoredPosition += d * (glm::vec2(1.0f) - Pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    // The mirror case: the size grows by d and the pivot takes its share, so the lower-left corner
    // stays put.
    const glm::vec2 d = offset - OffsetMax();
    SizeDelta += d;
    AnchoredPosition += d * Pivot;
}

void RectTransform::Stretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    AnchorMin = glm::vec2(0.0f);
    AnchorMax = glm::vec2(1.0f);
    SetOffsetMin(insetMin);
    // Insets count inwards on both sides, hence the minus sign: 10 on the left and right of a
    // 720-wide parent leaves 700.
    SetOffsetMax(-insetMax);
}

float RectTransform::RotationZ() const {
    return GetTransform().LocalEulerAngles().z;
}

void RectTransform::SetRotationZ(float degrees) {
    // Replaces all three angles, so any tilt about x or y is lost.
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

void RectTransform::SetScale(float scale) {
    GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

void RectTransform::WriteLocalPosition() const {
    // A canvas root is placed and scaled by the window, not by its anchors.
    if (Canvas* canvas = GetGameObject().GetComponent<Canvas>()) {
        canvas->ApplyScreenTransform();
        return;
    }
    Transform& t = GetTransform();
    const glm::vec2 p = LocalPivotPosition();
    // Layout sets x and y only; z keeps whatever value it had.
    t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
}

void RectTransform::SyncTransforms() const {
    // Ancestors first: a child's pivot depends on its parent's rectangle only, but its world matrix
    // needs the whole chain in place.
    std::vector<const RectTransform*> chain;
    // The canvas root is included before the walk ends, because its scale is part of every matrix
    // below it. The walk also ends at a parent without a RectTransform.
    for (const RectTransform* r = this; r;
         r = r->GetGameObject().GetComponent<Canvas>() ? nullptr : r->ParentRectTransform())
        chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->WriteLocalPosition();
}

glm::mat4 RectTransform::WorldMatrix() const {
    // Without this step the matrix would miss field changes made since the positions were last
    // written.
    SyncTransforms();
    return GetTransform().LocalToWorldMatrix();
}

std::array<glm::vec2, 4> RectTransform::WorldCorners() const {
    const glm::mat4 m = WorldMatrix();
    const UiRect r = Rect();
    const glm::vec2 lo = r.Min, hi = r.Max();
    const glm::vec2 local[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    std::array<glm::vec2, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec4(local[i], 0.0f, 1.0f));
    return out;
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    const glm::mat4 m = WorldMatrix();
    // The UI lives in the z = 0 plane: invert the 2-D part so a zero z scale cannot break it.
    const glm::mat2 a{glm::vec2(m[0]), glm::vec2(m[1])};
    // A zero x or y scale flattens the element so that no inverse exists; infinity is a point
    // outside any finite rectangle.
    if (std::abs(glm::determinant(a)) < 1e-12f) return glm::vec2(INFINITY);
    // The translation is taken off first, because the 2 × 2 inverse undoes only rotation and
    // scale.
    return glm::inverse(a) * (screen - glm::vec2(m[3]));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    // Testing in local space keeps the check exact for rotated elements.
    return Rect().Contains(ScreenToLocal(screen));
}

}  // namespace shark
