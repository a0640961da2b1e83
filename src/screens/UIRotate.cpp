#include "screens/UIRotate.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/Time.h"
#include "platform/ui/RectTransform.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UIRotate, "UIRotate")

void UIRotate::Describe(ComponentFields<UIRotate>& f) {
    f.Add("Speed", &UIRotate::Speed);
}

void UIRotate::Awake() {
    _rect = Ref<RectTransform>(GetComponent<RectTransform>());
}

void UIRotate::LateUpdate() {
    // Turned by a quaternion step rather than through Euler angles, which would fold back at ±180°.
    Transform& t = _rect ? _rect->GetTransform() : GetTransform();
    const float step = glm::radians(Speed * Time::DeltaTime());
    t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(step, glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace shark
