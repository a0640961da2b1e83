#pragma once
// MaskAutoSize: stretches the full-screen tint sprite over the camera's view after every update:
// local scale = (h × aspect × 180, h × 180, 1), h being the half height of the view on the sea plane
// (the camera's height × 0.625) and aspect its width over height. A mask sprite of Size 1/90 that
// sits under the camera then covers the view exactly.

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace shark {

class MaskAutoSize : public Component {
public:
    static constexpr float UnitsPerScale = 360.0f * 0.5f;

    // The scale for a view of half height h and the given aspect.
    static glm::vec3 ScaleFor(float h, float aspect) {
        return {h * aspect * UnitsPerScale, h * UnitsPerScale, 1.0f};
    }

protected:
    void LateUpdate() override;
};

}  // namespace shark
