#pragma once
// Movement: a steady drift of its object (world units per second).

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace shark {

template <typename T>
class ComponentFields;

class Movement : public Component {
public:
    glm::vec3 movementVector{0.0f};

    static void Describe(ComponentFields<Movement>& f);

protected:
    void Update() override;
};

}  // namespace shark
