#pragma once
// PlayerCamera: the game camera as a scene object. The player's shark carries it as a child straight
// above itself and moves it up as it grows; after every update the engine's main camera is put where
// this object is, so the view follows the shark without the renderer knowing about sharks.
//
// It writes in the LateUpdate phase; scene objects created after another camera driver (the game scene's
// fish viewer) update after it, so the shark's camera has the last word when both exist.

#include "platform/scene/Component.h"

namespace shark {

class PlayerCamera : public Component {
public:
    // Puts the main camera at this object's world position now.
    void Apply() const;

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

}  // namespace shark
