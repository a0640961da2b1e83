/*
 * Runs the submarine as a countdown in Update that starts a crossing, whose tween calls OnComplete
 * to draw the next wait. While the player has not got far enough, Start switches the object off
 * and leaves a level-end subscription to switch it on again.
 */
#include "sharks/Submarine.h"

#include <cmath>

#include "core/GameBase.h"
#include "core/GameOptions.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenProperty.h"
#include "platform/tween/TweenTransform.h"

namespace shark {

SHARK_REGISTER_COMPONENT(Submarine, "Submarine")

void Submarine::Describe(ComponentFields<Submarine>& f) {
    f.Add("Mission", &Submarine::Mission)
        .Add("TimeFrom", &Submarine::TimeFrom)
        .Add("TimeTo", &Submarine::TimeTo);
}

bool Submarine::Unlocked() const {
    // Strictly greater: with the default Mission of 8, the first value that unlocks is 9.
    return Mission < GameOptions::Mission();
}

void Submarine::Awake() {
    _sprite = Ref<SpriteRenderer>(GetComponentInChildren<SpriteRenderer>(true));
    if (SpriteRenderer* sprite = _sprite.Get()) {
        _spriteColor = sprite->Color;
        // Same colour with zero alpha, so a fade changes the opacity alone.
        _empty = glm::vec4(_spriteColor.r, _spriteColor.g, _spriteColor.b, 0.0f);
    }
    _spawnTime = Random::Range(TimeFrom, TimeTo);
    if (SpriteRenderer* sprite = _sprite.Get()) sprite->Color = _empty;
}

void Submarine::Start() {
    if (Unlocked()) return;
    _levelEnd = Subscription<>(GameBase::OnLevelEnd(), [this] { OnLevelEnd(); });
    GetGameObject().SetActive(false);
}

void Submarine::OnLevelEnd() {
    if (Unlocked()) GetGameObject().SetActive(true);
}

void Submarine::Update() {
    if (!Unlocked()) return;
    _spawnTime -= Time::DeltaTime();
    if (_spawnTime >= 0.0f) return;
    // Parks the countdown far beyond the 60 second crossing, so no second one starts before
    // OnComplete sets a real wait.
    _spawnTime = 9999.0f;
    const float a = Random::Range(0.0f, 8.0f);
    const float r = Random::Range(800.0f, 900.0f);
    Transform& t = GetTransform();
    // The end point is the start mirrored through the centre: a = 0 and r = 850 runs from z = 850
    // to z = -850, 1700 units at about 28 per second.
    t.SetLocalPosition(glm::vec3(r * std::sin(a), 0.0f, r * std::cos(a)));
    t.SetLocalScale(glm::vec3(1.0f) * Random::Range(10.0f, 15.0f));
    t.LookAt(glm::vec3(0.0f));
    // A vehicle cruises: constant speed over the whole crossing.
    TweenTransform::LocalMove(t, glm::vec3(-r * std::sin(a), 0.0f, -r * std::cos(a)), CrossingSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([self = Ref<Submarine>(this)] {
            if (Submarine* s = self.Get()) s->OnComplete();
        });
    FadeTo(_spriteColor);
}

void Submarine::OnComplete() {
    FadeTo(_empty);
    _spawnTime = Random::Range(TimeFrom, TimeTo);
}

void Submarine::FadeTo(const glm::vec4& color) {
    SpriteRenderer* sprite = _sprite.Get();
    if (!sprite) return;
    TweenProperty<glm::vec4>(
        *sprite, [](SpriteRenderer& s) { return s.Color; },
        [](SpriteRenderer& s, glm::vec4 c) { s.Color = c; }, color, FadeSeconds);
}

}  // namespace shark
