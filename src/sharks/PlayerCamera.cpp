/*
 * Copies this object's world position to the main camera, leaving the camera's other settings
 * alone.
 */
#include "sharks/PlayerCamera.h"

#include "platform/render/Graphics.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace shark {

SHARK_REGISTER_COMPONENT(PlayerCamera, "PlayerCamera")

void PlayerCamera::Apply() const {
    Graphics::MainCamera().SetPosition(GetTransform().Position());
}

}  // namespace shark
