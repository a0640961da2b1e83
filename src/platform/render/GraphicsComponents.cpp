#include "platform/render/GraphicsComponents.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"

namespace shark {

// Defined beside each component by SHARK_REGISTER_COMPONENT.
template <>
void RegisterComponent<SpriteRenderer>();

// By name; the registry keys on the name, so the order here changes nothing.
void RegisterGraphicsComponents() {
    RegisterComponent<SpriteRenderer>();
}

}  // namespace shark
