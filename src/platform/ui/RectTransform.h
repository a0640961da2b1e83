#pragma once
// RectTransform: the rectangle of a UI element, placed inside its parent's rectangle.
//
// The anchors (AnchorMin, AnchorMax, fractions of the parent's rectangle) mark a reference box in the
// parent; the element's size is the box's size plus SizeDelta, and its pivot (a fraction of its own
// rectangle) sits at the point of the box given by the same pivot fractions, moved by AnchoredPosition.
// With both anchors at one point the element has a fixed size; with anchors at opposite corners it
// stretches with its parent and the offsets are its distances to the parent's edges.
//
// Units are canvas units (see Canvas.h), y up. Scale and rotation about z are the GameObject's
// Transform (local scale, local rotation), so transform tweens and the scene's "scale" and "euler"
// keys work on UI elements. The layout writes each element's pivot position into its Transform's local
// position, so Transform::Position() of a UI element is its pivot in screen pixels.

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiRect.h"

namespace shark {

class Canvas;

class RectTransform : public Component {
public:
    glm::vec2 AnchorMin{0.5f};
    glm::vec2 AnchorMax{0.5f};
    glm::vec2 Pivot{0.5f};
    glm::vec2 AnchoredPosition{0.0f};
    glm::vec2 SizeDelta{100.0f};

    static void Describe(ComponentFields<RectTransform>& f);

    // Own rectangle in own local space: the pivot is the origin.
    UiRect Rect() const;
    // The parent's rectangle in the parent's local space (the canvas's for a canvas root); empty when
    // the element hangs under no UI parent.
    UiRect ParentRect() const;
    // Where the pivot sits in the parent's local space.
    glm::vec2 LocalPivotPosition() const;

    // Lower-left corner relative to the lower-left anchor, and upper-right relative to the upper-right
    // anchor. Setting one keeps the other edge where it is.
    glm::vec2 OffsetMin() const { return AnchoredPosition - SizeDelta * Pivot; }
    glm::vec2 OffsetMax() const { return AnchoredPosition + SizeDelta * (glm::vec2(1.0f) - Pivot); }
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);
    // Stretches to the parent with the given margins (left/bottom, right/top as positive insets).
    void Stretch(glm::vec2 insetMin = glm::vec2(0.0f), glm::vec2 insetMax = glm::vec2(0.0f));

    // Rotation about z in degrees and uniform local scale, on the Transform.
    float RotationZ() const;
    void SetRotationZ(float degrees);
    void SetScale(float scale);

    // Writes the pivot positions of this element and of its UI ancestors into their Transforms.
    void SyncTransforms() const;
    // Screen-pixel matrix of the element's local space (after SyncTransforms).
    glm::mat4 WorldMatrix() const;
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> WorldCorners() const;
    // Whether a screen point falls inside the (possibly rotated and scaled) rectangle.
    bool ContainsScreenPoint(glm::vec2 screen) const;
    // The screen point in the element's local space (pivot at the origin).
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;

    // The canvas this element is laid out in (the nearest one up the tree), or null.
    Canvas* GetCanvas() const;
    RectTransform* ParentRectTransform() const;
    // Writes this element's pivot position alone; its parent must be laid out already.
    void WriteLocalPosition() const;
};

}  // namespace shark
