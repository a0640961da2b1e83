#pragma once
// What the game core and the colour themes ask of the player's shark.

#include <glm/vec4.hpp>

#include "core/Link.h"

namespace shark {

class IPlayerShark {
public:
    virtual ~IPlayerShark() = default;
    // Steering from the stick and the keys.
    virtual void SetControllerEnabled(bool enabled) = 0;
    // The shark's presence in the fish world (fish flee it and die near it).
    virtual void SetBridgeEnabled(bool enabled) = 0;
    // Size, energy and looks of a fresh level.
    virtual void ResetShark() = 0;
    // Back to where levels start.
    virtual void ResetPosition() = 0;
    // Tints the shark for a moment (an eaten gold or power fish).
    virtual void FlashColor(const glm::vec4& color, float seconds) = 0;
    // The Mask sprite over the world carries the sea tint.
    virtual void TweenMaskColor(const glm::vec4& color, float seconds) = 0;
    virtual void SetMaskColor(const glm::vec4& color) = 0;
};

using PlayerSharkLink = Link<IPlayerShark>;

}  // namespace shark
