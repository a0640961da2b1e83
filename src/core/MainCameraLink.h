#pragma once
// The scene's main camera, as far as the colour themes touch it.

#include <glm/vec4.hpp>

#include "core/Link.h"

namespace shark {

class IMainCamera {
public:
    virtual ~IMainCamera() = default;
    virtual void SetBackgroundColor(const glm::vec4& color) = 0;
};

using MainCameraLink = Link<IMainCamera>;

}  // namespace shark
