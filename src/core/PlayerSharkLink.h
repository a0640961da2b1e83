#pragma once
// What the game core and the colour themes ask of the player's shark.

#include <functional>
#include <string>

#include <glm/vec4.hpp>

#include "platform/Link.h"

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

    // What the screen flow and the screens ask of it.
    // Shows or hides the shark's model (hidden behind the skin shop).
    virtual void SetModelVisible(bool visible) = 0;
    // Loads the skin the profile names.
    virtual void UpdateFishSkin() = 0;
    // Loads `skin` without owning or selecting it (a try-out for one level); the next UpdateFishSkin
    // puts the profile's skin back. A shark without skins ignores it.
    virtual void WearSkin(const std::string& /*skin*/) {}
    // Refills the energy of a lost level for a revive.
    virtual void Revive() = 0;
    // Hunters cannot bite for this long.
    virtual void SetReviveSafeTime(float seconds) = 0;
    // Called when the level ends (energy gone, boss swallowed, mission finished).
    virtual void SetEndGameCallback(std::function<void()> onEndGame) = 0;
    // Ends the level now (the mission panel's finish button).
    virtual void EndLevel() = 0;
    virtual float Health() const = 0;
    virtual float HealthMax() const = 0;
    // What the HUD asks of it: the speed-up of an eating combo, and a refill bought with a video. A
    // shark that has neither ignores them.
    virtual void SetBoostPower(float /*power*/) {}
    virtual void RestoreFullHealth() {}
};

using PlayerSharkLink = Link<IPlayerShark>;

}  // namespace shark
