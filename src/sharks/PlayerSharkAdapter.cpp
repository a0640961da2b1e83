/*
 * Passes calls from the core and the missions on to the player's shark, which it looks up through
 * a Ref each time. Without a shark, commands do nothing and queries answer zero or the origin. One
 * object fills three roles, taken together in Install and given up one by one in Uninstall. The
 * boss calls go to static functions and so need no living shark.
 */
#include "sharks/PlayerSharkAdapter.h"

#include "missions/GameMissions.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenProperty.h"
#include "platform/tween/Tweens.h"
#include "schools/EntityBridge.h"
#include "sharks/PlayerTargetBehaviour.h"

namespace shark {

void PlayerSharkAdapter::Install() {
    PlayerSharkLink::Use(this);
    BossLink::Use(this);
    GameMissions::UseSharkPosition(this);
}

void PlayerSharkAdapter::Uninstall() {
    // Each role is tested on its own, since another adapter may hold it by now; an unconditional
    // reset would cut that one off.
    if (PlayerSharkLink::Get() == this) PlayerSharkLink::Reset();
    if (BossLink::Get() == this) BossLink::Reset();
    if (GameMissions::SharkPositionSource() == this) GameMissions::UseSharkPosition(nullptr);
}

void PlayerSharkAdapter::SetControllerEnabled(bool enabled) {
    if (PlayerTargetBehaviour* s = _shark.Get()) s->SetEnabled(enabled);
}

void PlayerSharkAdapter::SetBridgeEnabled(bool enabled) {
    // The bridge has a Ref of its own and may be missing while the shark is there, so both are
    // tested.
    if (PlayerTargetBehaviour* s = _shark.Get())
        if (EntityBridge* bridge = s->Entity.Get()) bridge->SetEnabled(enabled);
}

void PlayerSharkAdapter::ResetShark() {
    if (PlayerTargetBehaviour* s = _shark.Get()) s->Reset();
}

void PlayerSharkAdapter::ResetPosition() {
    if (PlayerTargetBehaviour* s = _shark.Get()) s->ResetPosition();
}

void PlayerSharkAdapter::FlashColor(const glm::vec4& color, float seconds) {
    if (PlayerTargetBehaviour* s = _shark.Get()) s->SetFishColor(color, seconds);
}

void PlayerSharkAdapter::TweenMaskColor(const glm::vec4& color, float seconds) {
    PlayerTargetBehaviour* s = _shark.Get();
    SpriteRenderer* mask = s ? s->Mask.Get() : nullptr;
    if (!mask) return;
    // Two tweens on one mask would both write Color, so the running one is ended before the next
    // starts.
    Tweens::Kill(mask);
    TweenProperty<glm::vec4>(
        *mask, [](SpriteRenderer& r) { return r.Color; }, [](SpriteRenderer& r, glm::vec4 c) { r.Color = c; },
        color, seconds);
}

void PlayerSharkAdapter::SetMaskColor(const glm::vec4& color) {
    PlayerTargetBehaviour* s = _shark.Get();
    SpriteRenderer* mask = s ? s->Mask.Get() : nullptr;
    if (!mask) return;
    // A tween still under way would overwrite this colour on its next step.
    Tweens::Kill(mask);
    mask->Color = color;
}

void PlayerSharkAdapter::SetModelVisible(bool visible) {
    // Switches only the model object; the shark object itself stays active while its model is
    // hidden.
    if (PlayerTargetBehaviour* s = _shark.Get())
        if (GameObject* model = s->Model.Get()) model->SetActive(visible);
}

void PlayerSharkAdapter::UpdateFishSkin() {
    if (PlayerTargetBehaviour* s = _shark.Get()) s->UpdateFishSkin();
}

void PlayerSharkAdapter::WearSkin(const std::string& skin) {
    if (PlayerTargetBehaviour* s = _shark.Get()) s->UpdateFishSkin(skin);
}

void PlayerSharkAdapter::Revive() {
    if (PlayerTargetBehaviour* s = _shark.Get()) s->Revive();
}

void PlayerSharkAdapter::SetReviveSafeTime(float seconds) {
    if (PlayerTargetBehaviour* s = _shark.Get()) s->SetReviveSafeTime(seconds);
}

void PlayerSharkAdapter::SetEndGameCallback(std::function<void()> onEndGame) {
    // The callback is kept on the shark, not here: set without a shark it is dropped, and a shark
    // that appears later does not get it.
    if (PlayerTargetBehaviour* s = _shark.Get()) s->OnEndGame = std::move(onEndGame);
}

void PlayerSharkAdapter::EndLevel() {
    if (PlayerTargetBehaviour* s = _shark.Get()) s->EndGame();
}

float PlayerSharkAdapter::Health() const {
    const PlayerTargetBehaviour* s = _shark.Get();
    return s ? static_cast<float>(s->Health) : 0.0f;
}

float PlayerSharkAdapter::HealthMax() const {
    const PlayerTargetBehaviour* s = _shark.Get();
    // Zero here means there is no shark, so a caller that divides Health by this value has to
    // check it first.
    return s ? s->HealthMax : 0.0f;
}

void PlayerSharkAdapter::SetBoostPower(float power) {
    if (PlayerTargetBehaviour* s = _shark.Get()) s->SetBoostPower(power);
}

void PlayerSharkAdapter::RestoreFullHealth() {
    if (PlayerTargetBehaviour* s = _shark.Get()) s->RestoreFullHealth();
}

glm::vec3 PlayerSharkAdapter::SharkPosition() const {
    const PlayerTargetBehaviour* s = _shark.Get();
    return s ? s->GetTransform().Position() : glm::vec3(0.0f);
}

void PlayerSharkAdapter::SpawnBoss() {
    PlayerTargetBehaviour::SpawnBoss();
}

void PlayerSharkAdapter::RemoveBoss() {
    PlayerTargetBehaviour::KillBoss();
}

}  // namespace shark
