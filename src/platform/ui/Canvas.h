#pragma once
// Canvas: the root of a UI tree, laid out in canvas units on a 720 × 1280 portrait reference and
// scaled to the window.
//
// Scale factor: the window-to-reference ratio of the width and that of the height, blended in log
// space by MatchWidthOrHeight (0 = follow the width, 1 = follow the height, 0.5 = halfway). The
// default follows the width: phones vary mostly in height, so every screen keeps its horizontal
// layout and taller phones get the extra height between top- and bottom-anchored elements. The
// canvas rectangle is the window size divided by the scale factor.
//
// Expand instead fits the whole reference inside the window (the smaller of the two ratios): a
// portrait phone still follows its width, and a landscape desktop window follows its height, so a
// portrait layout stays whole and usable there, with the extra width at the sides.
//
// A canvas sits on a root object (with a RectTransform). Canvases draw by SortOrder, lowest first
// (equal orders by creation), and inside a canvas in tree order: later siblings on top.

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiRenderer.h"

namespace shark {

class Graphic;

class Canvas : public Component {
public:
    glm::vec2 ReferenceResolution{720.0f, 1280.0f};
    float MatchWidthOrHeight = 0.0f;
    bool Expand = false;
    int SortOrder = 0;

    static void Describe(ComponentFields<Canvas>& f);

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas rectangle's size in canvas units.
    glm::vec2 Size() const;

    // One drawable element in drawing order, with what its ancestors give it.
    struct Element {
        Graphic* Item = nullptr;
        float Alpha = 1.0f;         // product of the CanvasGroup alphas above it
        bool BlocksTouches = true;  // no CanvasGroup above switched touches off
        bool Interactable = true;   // no CanvasGroup above switched interaction off
        UiClipRect Clip;            // RectMasks above it
    };
    // Lays the tree out and lists its active graphics back to front.
    std::vector<Element> Elements();
    // Active objects of the tree in drawing order (parents before children).
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;

    void Draw(IUiRenderer& renderer);

    // Writes every element's pivot position into its Transform.
    void Layout();

    // Active and enabled canvases, lowest SortOrder first.
    static std::vector<Canvas*> InDrawOrder();
    // The same into `out`, which keeps its block (for the draw of every frame).
    static void InDrawOrder(std::vector<Canvas*>& out);

    // The canvas root's Transform maps canvas units onto the window (centre, scale factor).
    void ApplyScreenTransform() const;

private:
    // Draw's list of elements, kept so a steady frame's draw reuses its block.
    std::vector<Element> _drawList;
};

}  // namespace shark
