/*
 * Adds movementVector times the frame time to the world position on every update, so the drift
 * does not depend on the frame rate.
 */
#include "sharks/Movement.h"

#include "platform/Time.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace shark {

SHARK_REGISTER_COMPONENT(Movement, "Movement")

void Movement::Describe(ComponentFields<Movement>& f) {
    f.Add("movementVector", &Movement::movementVector);
}

void Movement::Update() {
    Transform& t = GetTransform();
    t.SetPosition(t.Position() + movementVector * Time::DeltaTime());
}

}  // namespace shark
