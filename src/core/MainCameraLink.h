#pragma once
// The scene's main camera, as far as the colour themes touch it.

#include <glm/vec4.hpp>

#include "platform/Link.h"

namespace shark {

class IMainCamera {
public:
    virtual ~IMainCamera() = default;
    virtual void SetBackgroundColor(const glm::vec4& color) = 0;
    // The camera's water look (high quality only) and the colour its vignette fades to.
    virtual void SetPostEffect(bool /*on*/, const glm::vec4& /*vignette*/) {}
    // The theme's gentle colour grade: rgb tint, a = strength.
    virtual void SetColorGrade(const glm::vec4& /*grade*/) {}
};

using MainCameraLink = Link<IMainCamera>;

}  // namespace shark
