/*
 * Ties a trigger sphere to TriggerSystem through the component's life: enabling activates it,
 * disabling deactivates it and destruction makes the system forget it, while the world centre and
 * radius are computed afresh from the transform on each call.
 */
#include "platform/trigger/SphereTrigger.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/trigger/TriggerSystem.h"

namespace shark {

SHARK_REGISTER_COMPONENT(SphereTrigger, "SphereTrigger")

void SphereTrigger::Describe(ComponentFields<SphereTrigger>& fields) {
    fields.Add("Radius", &SphereTrigger::Radius).Add("Center", &SphereTrigger::Center);
}

SphereTrigger::~SphereTrigger() {
    TriggerSystem::Forget(*this);
}

glm::vec3 SphereTrigger::WorldCenter() const {
    return GetTransform().TransformPoint(Center);
}

float SphereTrigger::WorldRadius() const {
    const glm::vec3 s = GetTransform().LossyScale();
    // Absolute values let mirrored axes count by size: radius 0.5 under scale (1, -3, 2) gives
    // 1.5.
    return Radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

void SphereTrigger::OnEnable() {
    TriggerSystem::Activate(*this);
}

void SphereTrigger::OnDisable() {
    TriggerSystem::Deactivate(*this);
}

}  // namespace shark
