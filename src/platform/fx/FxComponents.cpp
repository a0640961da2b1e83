#include "platform/fx/FxComponents.h"

#include "platform/fx/ParticleSystem.h"
#include "platform/fx/TailAnimator.h"
#include "platform/scene/ComponentRegistry.h"

namespace shark {

// Defined beside each component by SHARK_REGISTER_COMPONENT.
template <>
void RegisterComponent<ParticleSystem>();
template <>
void RegisterComponent<TailAnimator>();

// By name; the registry keys on the name, so the order here changes nothing.
void RegisterFxComponents() {
    RegisterComponent<ParticleSystem>();
    RegisterComponent<TailAnimator>();
}

}  // namespace shark
