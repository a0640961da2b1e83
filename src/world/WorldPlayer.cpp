/*
 * Answers questions about the player's shark by way of its component type, PlayerTargetBehaviour.
 */
#include "world/WorldPlayer.h"

#include "platform/scene/GameObject.h"
#include "sharks/PlayerTargetBehaviour.h"

namespace shark {

Shark* PlayerSharkOn(const GameObject& object) {
    return object.GetComponent<PlayerTargetBehaviour>();
}

Shark* FindPlayerShark() {
    return PlayerTargetBehaviour::Instance();
}

// Falls back to the shark's own transform when it is not a PlayerTargetBehaviour, has no model, or
// the model has no parent.
Transform& CarrierOf(Shark& player) {
    if (auto* p = dynamic_cast<PlayerTargetBehaviour*>(&player))
        if (GameObject* model = p->Model.Get())
            if (Transform* parent = model->GetTransform().Parent()) return *parent;
    return player.GetTransform();
}

}  // namespace shark
