/*
 * Registers the indicator component and hides indicators by deactivating the whole object that
 * carries each one, not just the component.
 */
#include "sharks/SharkDirection.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace shark {

SHARK_REGISTER_COMPONENT(SharkDirection, "SharkDirection")

void SharkDirection::HideIn(GameObject& model) {
    for (SharkDirection* d : model.GetComponentsInChildren<SharkDirection>(true))
        d->GetGameObject().SetActive(false);
}

}  // namespace shark
