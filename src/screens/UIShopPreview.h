#pragma once
// UIShopPreview: shows a shark model (a template of world sprites) inside the UI. The model is a child
// of this element; the canvas root maps canvas units onto screen pixels, so the model's own transform
// already places it in pixels, and its sprites are drawn from there into the screen-space sprites,
// which come after the UI: the preview stands in front of the screen it belongs to. The model's sprite
// renderers are switched off, so the world never draws them where the sea is. The shop's CanvasGroup
// fade applies to it as to the rest of the screen. The model's steering arrow is hidden.
//
// Turn the element (UIRotate) to turn the model.

#include "platform/Notification.h"
#include "platform/scene/ComponentRegistry.h"

namespace shark {

class GameObject;
class SpriteBatch;

class UIShopPreview : public Component {
public:
    static void Describe(ComponentFields<UIShopPreview>&) {}

    // Takes over the drawing of `model` (a child of this element).
    void Show(GameObject& model);

    // Adds the model's sprites to the batch, in screen pixels, with `alpha` over their colours.
    void Submit(SpriteBatch& batch, float alpha) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<GameObject> _model;
    HandlerId _overlay = 0;
};

}  // namespace shark
