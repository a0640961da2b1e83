#include "sharks/MaskAutoSize.h"

#include "platform/render/Graphics.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace shark {

SHARK_REGISTER_COMPONENT(MaskAutoSize, "MaskAutoSize")

void MaskAutoSize::LateUpdate() {
    const CameraRig& camera = Graphics::MainCamera();
    // The top-down camera's counterpart of an orthographic size: half the sea it shows, top to bottom.
    const float h = camera.Height() * CameraRig::HalfFovTan;
    GetTransform().SetLocalScale(ScaleFor(h, camera.Aspect()));
}

}  // namespace shark
