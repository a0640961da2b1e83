/*
 * Shows a world object's score text as a UI label that follows it on screen while it grows and
 * then disappears. OnEnable starts the growth once, makes or reuses the label and subscribes to
 * pop-up texts; LateUpdate keeps the label in place. The label hangs under a separate canvas, not
 * under the object, so OnDisable and OnDestroy have to hide and destroy it explicitly.
 */
#include "screens/UIBonus.h"

#include <utility>

#include <glm/vec2.hpp>

#include "core/ScorePopup.h"
#include "platform/render/Graphics.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UIBonus, "UIBonus")

namespace {

// Reuses the first active root object that has the right name and a Canvas, and builds a new one
// otherwise. An inactive canvas is passed over, as labels under it would not show.
Canvas* PopupCanvas() {
    for (GameObject* root : GameObject::RootObjects())
        if (root->Name() == UIBonus::CanvasName && root->ActiveInHierarchy())
            if (auto* canvas = root->GetComponent<Canvas>()) return canvas;
    GameObject* root = GameObject::Create(UIBonus::CanvasName);
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SortOrder = UIBonus::CanvasSortOrder;
    // Pop-ups are decoration: a touch on one belongs to the stick or the screen beneath.
    root->AddComponent<CanvasGroup>()->BlocksTouches = false;
    return canvas;
}

}  // namespace

void UIBonus::Describe(ComponentFields<UIBonus>& f) {
    f.Add("Text", &UIBonus::Text).Add("FontSize", &UIBonus::FontSize).Add("Color", &UIBonus::Color);
}

void UIBonus::SetText(std::string text) {
    Text = std::move(text);
    // Before the label exists only the member is set, and MakeLabel copies it later. The class
    // name is qualified because the member Text hides it.
    if (shark::Text* label = _label.Get()) label->SetText(Text);
}

void UIBonus::OnEnable() {
    // Enabling the object again must not restart the growth or take an already grown scale as the
    // start scale.
    if (!_popped) {
        _popped = true;
        Transform& t = GetTransform();
        _startScale = t.LocalScale();
        TweenTransform::Scale(t, _startScale * PopScale, PopSeconds).OnComplete([self = Ref<UIBonus>(this)] {
            if (UIBonus* b = self.Get()) Object::Destroy(&b->GetGameObject());
        });
    }
    MakeLabel();
    if (shark::Text* label = _label.Get()) label->GetGameObject().SetActive(true);
    PlaceLabel();
    // Zero means not subscribed, so the handler is added once per enabling; OnDisable sets it back
    // to zero.
    if (_popupHandler == 0)
        _popupHandler = ScorePopup::OnRaised().Add(
            [self = Ref<UIBonus>(this)](GameObject& effect, const std::string& text) {
                if (UIBonus* b = self.Get(); b && b->Under(effect)) b->SetText(text);
            });
}

// Walks from this object up through its parents, so a pop-up raised on the root of an effect
// reaches a UIBonus deeper inside it, but not one in another effect.
bool UIBonus::Under(const GameObject& effect) const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == &effect) return true;
    return false;
}

// Runs after the updates, so the label uses this frame's position and scale.
void UIBonus::LateUpdate() {
    PlaceLabel();
}

void UIBonus::OnDisable() {
    ScorePopup::OnRaised().Remove(_popupHandler);
    _popupHandler = 0;
    if (shark::Text* label = _label.Get()) label->GetGameObject().SetActive(false);
}

void UIBonus::OnDestroy() {
    if (shark::Text* label = _label.Get()) Object::Destroy(&label->GetGameObject());
    _label.Reset();
}

void UIBonus::MakeLabel() {
    if (_label) return;
    Canvas* canvas = PopupCanvas();
    GameObject* o = GameObject::Create(GetGameObject().Name() + " label", &canvas->GetTransform());
    auto* rect = o->AddComponent<RectTransform>();
    // Both anchors sit at the canvas's zero corner, so PlaceLabel can write a position measured
    // from that corner. At font size 44 the box is 352 by 66 units.
    rect->AnchorMin = rect->AnchorMax = glm::vec2(0.0f);
    rect->SizeDelta = {FontSize * 8.0f, FontSize * 1.5f};
    auto* label = o->AddComponent<shark::Text>();
    label->Content = Text;
    label->FontSize = FontSize;
    label->Color = Color;
    label->Alignment = TextAnchor::MiddleCenter;
    label->Wrap = false;
    label->RaycastTarget = false;
    _label = Ref<shark::Text>(label);
}

void UIBonus::PlaceLabel() {
    shark::Text* label = _label.Get();
    if (!label) return;
    RectTransform* rect = label->Rect();
    Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return;
    // Through the viewport's fraction, so a camera viewport and a UI display of different pixel sizes
    // (headless runs) still agree on where the point is.
    const CameraRig& camera = Graphics::MainCamera();
    const glm::vec2 viewport = glm::vec2(camera.Viewport());
    const glm::vec2 screen = camera.WorldToScreen(GetTransform().Position());
    // A point at (540, 960) in a 1080 by 1920 viewport is the fraction (0.5, 0.5), which lands at
    // (360, 640) on a 720 by 1280 canvas.
    rect->AnchoredPosition = screen / viewport * canvas->Size();
    // Growth relative to the start: a scale going from 2 to 3 gives 1.5. A zero start scale would
    // divide by zero, so the label then keeps its normal size.
    const float grown = _startScale.x != 0.0f ? GetTransform().LocalScale().x / _startScale.x : 1.0f;
    rect->SetScale(grown);
}

}  // namespace shark
