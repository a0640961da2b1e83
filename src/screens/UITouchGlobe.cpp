/*
 * Keeps the ring under the held touch stick and puts a decoration inside it. LateUpdate does both:
 * it moves the ring each frame, then builds the decoration only while `init` is false. Dirty
 * clears that file-level flag, which all instances share, and the next eligible LateUpdate
 * replaces the old decoration.
 */
#include "screens/UITouchGlobe.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/CResources.h"
#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/input/GameInput.h"
#include "platform/input/TouchStick.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDisplay.h"
#include "screens/BoosterSeams.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UITouchGlobe, "UITouchGlobe")

namespace {

bool init = false;
// Returns the flag to its starting value when the registered statics are reset.
const Statics::Registrar registrar("UITouchGlobe", [] { init = false; });

}  // namespace

void UITouchGlobe::Describe(ComponentFields<UITouchGlobe>& f) {
    f.Add("DecorationTemplate", &UITouchGlobe::DecorationTemplate).Add("Scale", &UITouchGlobe::Scale);
}

void UITouchGlobe::Dirty() {
    init = false;
}

bool UITouchGlobe::Initialised() {
    return init;
}

void UITouchGlobe::Awake() {
    InstallBoosterSeams();
}

void UITouchGlobe::LateUpdate() {
    Transform* ringTransform = GetTransform().Find(RingName);
    GameObject* ring = ringTransform ? &ringTransform->GetGameObject() : nullptr;
    // Runs before the early return below, because the ring must keep following the stick after the
    // decoration is in place.
    if (ring) FollowStick(*ring);
    if (init || !GameInput::TouchControlsEnabled() || !ring) return;
    if (GameObject* old = _canvas.Get()) Object::Destroy(old);
    _canvas.Reset();
    // Set before the template is tried, so an empty or unknown one is attempted once per Dirty
    // rather than every frame.
    init = true;
    if (DecorationTemplate.empty()) return;
    GameObject* decoration = CResources::Instantiate(DecorationTemplate, &ring->GetTransform());
    if (!decoration) {
        Log::Warning("[ui] touch decoration: no template " + DecorationTemplate);
        return;
    }
    Transform& t = decoration->GetTransform();
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalScale(glm::vec3(Scale));
    if (auto* rect = decoration->GetComponent<RectTransform>()) rect->AnchoredPosition = glm::vec2(0.0f);
    _canvas = Ref<GameObject>(decoration);
}

void UITouchGlobe::FollowStick(GameObject& ring) {
    const TouchStick& stick = GameInput::Touch();
    const bool held = stick.Active() && GameInput::TouchControlsEnabled();
    if (ring.ActiveSelf() != held) ring.SetActive(held);
    if (!held) return;
    auto* rect = ring.GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    const glm::vec2 display = UiDisplay::Size();
    // The display size is a divisor below, so a zero size must stop here.
    if (!canvas || display.x <= 0.0f || display.y <= 0.0f) return;
    // Stick positions are frame pixels from the top-left; the ring is anchored at the canvas's
    // bottom-left corner, in canvas units.
    const glm::vec2 perPixel = canvas->Size() / display;
    const glm::vec2 origin = stick.Origin();
    rect->AnchorMin = rect->AnchorMax = glm::vec2(0.0f);
    // Flips y, then scales. With a 1000x500 canvas on a 2000x1000 display, perPixel is 0.5, so
    // origin (400, 300) becomes (200, 350), and a radius of 100 gives a ring 100 units wide.
    rect->AnchoredPosition = glm::vec2(origin.x, display.y - origin.y) * perPixel;
    rect->SizeDelta = glm::vec2(2.0f * stick.Radius()) * perPixel;
}

}  // namespace shark
