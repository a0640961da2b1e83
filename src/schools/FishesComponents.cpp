#include "schools/FishesComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "schools/BoidEntities.h"
#include "schools/FishSandbox.h"

namespace shark {

// Defined beside each component by SHARK_REGISTER_COMPONENT.
template <>
void RegisterComponent<BoidEntities>();
template <>
void RegisterComponent<FishSandbox>();

// By name; the registry keys on the name, so the order here changes nothing.
void RegisterFishesComponents() {
    RegisterComponent<BoidEntities>();
    RegisterComponent<FishSandbox>();
}

}  // namespace shark
