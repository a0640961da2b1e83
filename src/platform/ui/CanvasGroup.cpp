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
    object.ForEachComponent<CanvasGroup>([&above](const CanvasGroup& g) {
        if (!g.Enabled()) return;
        if (g.IgnoreParentGroups) above = Effect{};
        above.Alpha *= std::clamp(g.Alpha, 0.0f, 1.0f);
        above.Interactable = above.Interactable && g.Interactable;
        above.BlocksTouches = above.BlocksTouches && g.BlocksTouches;
    });
    return above;
}

CanvasGroup::Effect CanvasGroup::On(const GameObject& object) {
    // From the canvas (or the root) down; recursion instead of a list of the chain, because buttons ask
    // this every frame. UI trees are a few levels deep.
    const GameObject* parent = object.GetComponent<Canvas>() ? nullptr : object.Parent();
    return Apply(object, parent ? On(*parent) : Effect{});
}

}  // namespace shark
