/*
 * Draws a model's sprites through a callback in the overlay pass instead of through their own
 * renderers. Show takes the model and disables its renderers; OnEnable registers the callback,
 * which calls Submit with the parent group's alpha; OnDisable and OnDestroy remove it. Show and
 * OnEnable may come in either order, since Submit draws nothing until a model is set.
 */
#include "screens/UIShopPreview.h"

#include <array>

#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Textures.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UIShopPreview, "UIShopPreview")

namespace {
constexpr const char* SteeringArrow = "SharkDirection";
}  // namespace

void UIShopPreview::Show(GameObject& model) {
    _model = Ref<GameObject>(&model);
    for (SpriteRenderer* r : model.GetComponentsInChildren<SpriteRenderer>(true)) r->SetEnabled(false);
    // The steering arrow of player models means nothing on a shelf. Found by its registered name, since
    // the screens know nothing of the sharks' code.
    for (Component* c : model.GetComponentsInChildren<Component>(true))
        if (c->TypeName() == SteeringArrow) c->GetGameObject().SetActive(false);
}

void UIShopPreview::OnEnable() {
    // The callback holds a Ref, not a bare `this`, so it can test whether the element still exists
    // before using it.
    const Ref<UIShopPreview> self(this);
    _overlay = Graphics::OverlayPass().Add([self](IRenderBackend&, glm::ivec2) {
        const UIShopPreview* s = self.Get();
        if (!s || !s->IsActiveAndEnabled()) return;
        const CanvasGroup* group = s->GetGameObject().GetComponentInParent<CanvasGroup>();
        s->Submit(Graphics::OverlaySprites(), group ? group->Alpha : 1.0f);
    });
}

void UIShopPreview::OnDisable() {
    Graphics::OverlayPass().Remove(_overlay);
    _overlay = 0;
}

void UIShopPreview::OnDestroy() {
    Graphics::OverlayPass().Remove(_overlay);
    _overlay = 0;
}

void UIShopPreview::Submit(SpriteBatch& batch, float alpha) const {
    const GameObject* model = _model.Get();
    if (!model || !model->ActiveInHierarchy()) return;
    // Show disabled these renderers, so their enabled flag must not be tested here, or the preview
    // would be blank.
    for (SpriteRenderer* r : model->GetComponentsInChildren<SpriteRenderer>()) {
        const glm::mat4 m = r->GetTransform().LocalToWorldMatrix();
        const glm::vec2 h = r->Size * 0.5f;
        // Maps a corner from sprite space through the full matrix, so rotation and scale carry
        // over. A Size of (2, 1) gives corners at x = ±1 and y = ±0.5 before the transform.
        auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
        glm::vec4 color = r->DrawnColor();
        color.a *= alpha;
        const TextureId texture = r->Sprite.empty() ? 0 : Textures::Load(r->Sprite);
        batch.DrawQuad(texture, {at(-h.x, -h.y), at(h.x, -h.y), at(h.x, h.y), at(-h.x, h.y)}, r->UvRect,
                       color, r->SortingOrder);
    }
}

}  // namespace shark
