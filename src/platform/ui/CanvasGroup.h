#pragma once
// CanvasGroup: fades, disables or makes touch-transparent a whole subtree. Alphas multiply down the
// tree; Interactable false anywhere above a button or toggle disables it; BlocksTouches false lets
// touches pass through the subtree's graphics to whatever lies beneath. IgnoreParentGroups starts
// afresh at this group (the groups above it no longer count).

#include "platform/scene/ComponentRegistry.h"

namespace shark {

class CanvasGroup : public Component {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksTouches = true;
    bool IgnoreParentGroups = false;

    static void Describe(ComponentFields<CanvasGroup>& f);

    struct Effect {
        float Alpha = 1.0f;
        bool Interactable = true;
        bool BlocksTouches = true;
    };
    // What the enabled groups on the object and above it (up to its canvas) add up to.
    static Effect On(const GameObject& object);
    // Folds one object's groups into an effect coming from above.
    static Effect Apply(const GameObject& object, Effect above);
};

}  // namespace shark
