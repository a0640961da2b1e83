#pragma once
// The player's shark as the game core and the missions see it: the core's player and boss links and the
// missions' shark position answered by the one PlayerTargetBehaviour of the scene. The shark installs
// its adapter when it wakes and takes it out when it is destroyed, so the core skips the shark exactly
// while there is none, and the missions then measure from the world origin.

#include "core/BossLink.h"
#include "core/PlayerSharkLink.h"
#include "missions/SharkPosition.h"
#include "platform/scene/Ref.h"

namespace shark {

class PlayerTargetBehaviour;

class PlayerSharkAdapter final : public IPlayerShark, public IBoss, public ISharkPosition {
public:
    explicit PlayerSharkAdapter(PlayerTargetBehaviour& shark) : _shark(shark) {}

    // Makes this adapter the core's player shark and boss spawner.
    void Install();
    // Takes it out again, unless another shark installed its own meanwhile.
    void Uninstall();

    void SetControllerEnabled(bool enabled) override;
    void SetBridgeEnabled(bool enabled) override;
    void ResetShark() override;
    void ResetPosition() override;
    void FlashColor(const glm::vec4& color, float seconds) override;
    void TweenMaskColor(const glm::vec4& color, float seconds) override;
    void SetMaskColor(const glm::vec4& color) override;
    void SetModelVisible(bool visible) override;
    void UpdateFishSkin() override;
    void WearSkin(const std::string& skin) override;
    void Revive() override;
    void SetReviveSafeTime(float seconds) override;
    void SetEndGameCallback(std::function<void()> onEndGame) override;
    void EndLevel() override;
    float Health() const override;
    float HealthMax() const override;
    void SetBoostPower(float power) override;
    void RestoreFullHealth() override;

    void SpawnBoss() override;
    void RemoveBoss() override;

    glm::vec3 SharkPosition() const override;

private:
    Ref<PlayerTargetBehaviour> _shark;
};

}  // namespace shark
