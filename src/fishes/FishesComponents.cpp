#include "fishes/FishesComponents.h"

#include "fishes/BoidEntities.h"
#include "fishes/FishSandbox.h"
#include "platform/scene/ComponentRegistry.h"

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
