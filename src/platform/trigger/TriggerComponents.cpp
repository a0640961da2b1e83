#include "platform/trigger/TriggerComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/trigger/SphereTrigger.h"

namespace shark {

// Defined beside each component by SHARK_REGISTER_COMPONENT.
template <>
void RegisterComponent<SphereTrigger>();

// By name; the registry keys on the name, so the order here changes nothing.
void RegisterTriggerComponents() {
    RegisterComponent<SphereTrigger>();
}

}  // namespace shark
