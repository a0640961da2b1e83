/*
 * Combines the CanvasGroup settings that act on an object into a single effect. On gathers the
 * object and its ancestors up to the canvas, then passes a neutral effect through Apply from the
 * top down, so each level starts from the result of the one above.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace shark {

void CanvasGroup::Describe(ComponentFields<CanvasGroup>& f) {
    f.Add("Alpha", &CanvasGroup::Alpha)
        .Add("Interactable", &CanvasGroup::Interactable)
        .Add("BlocksTouches", &CanvasGroup::BlocksTouches)
        .Add("IgnoreParentGroups", &CanvasGroup::IgnoreParentGroups);
}
SHARK_REGISTER_COMPONENT(CanvasGroup, "CanvasGroup")

CanvasGroup::Effect CanvasGroup::Apply(const GameObject& object, Effect above) {
    for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        // The reset comes before this group's own values are folded in, so those still count. It
        // also drops what earlier groups on the same object added.
        if (g->IgnoreParentGroups) above = Effect{};
        above.Alpha *= std::clamp(g->Alpha, 0.0f, 1.0f);
        above.Interactable = above.Interactable && g->Interactable;
        above.BlocksTouches = above.BlocksTouches && g->BlocksTouches;
    }
    return above;
}

CanvasGroup::Effect CanvasGroup::On(const GameObject& object) {
    std::vector<const GameObject*> chain;
    // The step to null is taken after the canvas object is visited, so groups on the canvas root
    // itself are included.
    for (const GameObject* o = &object; o; o = o->GetComponent<Canvas>() ? nullptr : o->Parent())
        chain.push_back(o);
    Effect e;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) e = Apply(**it, e);
    return e;
}

}  // namespace shark
