#pragma once
// Submarine: a background vehicle that crosses the far sea now and then, from the level after Mission
// on. Until then it hides, and it shows itself at the first level end after the player got that far.
// A crossing starts on a random point 800 … 900 units out, heads through the world origin to the
// opposite point over a minute and fades in and out at its ends; the next one waits TimeFrom … TimeTo
// seconds. Its sprite is the first sprite renderer in its children.

#include <glm/vec4.hpp>

#include "platform/Notification.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace shark {

template <typename T>
class ComponentFields;
class SpriteRenderer;

class Submarine : public Component {
public:
    static constexpr float CrossingSeconds = 60.0f;
    static constexpr float FadeSeconds = 0.8f;

    int Mission = 8;
    float TimeFrom = 5.0f;
    float TimeTo = 5.0f;

    static void Describe(ComponentFields<Submarine>& f);

    // The end of a crossing: fade out, wait for the next.
    void OnComplete();
    // Level end: show the submarine once the player is past its mission.
    void OnLevelEnd();

    float SpawnTime() const { return _spawnTime; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool Unlocked() const;
    void FadeTo(const glm::vec4& color);

    Ref<SpriteRenderer> _sprite;
    glm::vec4 _spriteColor{1.0f};
    float _spawnTime = 0.0f;
    glm::vec4 _empty{0.0f};
    Subscription<> _levelEnd;
};

}  // namespace shark
