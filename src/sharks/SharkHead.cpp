#include "sharks/SharkHead.h"

#include "platform/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenTransform.h"
#include "platform/tween/Tweens.h"

namespace shark {

SHARK_REGISTER_COMPONENT(SharkHead, "SharkHead")

void SharkHead::Awake() {
    _startLocalEulerAngles = GetTransform().LocalEulerAngles();
}

void SharkHead::OnDestroy() {
    KillJawTweens();
}

float SharkHead::Direction() const {
    return GetTransform().LocalEulerAngles().z > _startLocalEulerAngles.z ? -1.0f : 1.0f;
}

namespace {

// One sequence per animation, keyed to the jaw's object so StopAll (a kill by target) ends it, and
// linked to this component so a jaw destroyed mid-chew raises no completion.
Sequence NewJawSequence(SharkHead& head) {
    Ref<SharkHead> self(head);
    return Tweens::NewSequence()
        .SetTarget(&head.GetGameObject())
        .SetLink([self] { return static_cast<bool>(self); })
        .OnComplete([self] {
            if (SharkHead* h = self.Get()) h->OnComplete();
        });
}

}  // namespace

void SharkHead::Eat() {
    if (_busy) return;
    _busy = true;
    KillJawTweens();

    Transform& jaw = GetTransform();
    const glm::vec3 now = jaw.LocalEulerAngles();
    const float dir = Direction();
    const float startZ = _startLocalEulerAngles.z;
    auto swing = [&](float z, float seconds) {
        return TweenTransform::LocalRotate(jaw, glm::vec3(now.x, now.y, z), seconds);
    };

    // Each bound pair is drawn in order, so the swings of a seeded run replay.
    const float open = Random::Range(5.0f, 10.0f);
    const float close = Random::Range(-10.0f, -5.0f);
    const float settle = Random::Range(2.0f, 10.0f);
    Sequence s = NewJawSequence(*this);
    s.Append(swing(startZ + dir * open, EatStepSeconds[0]))
        .Append(swing(startZ + dir * close, EatStepSeconds[1]))
        .Append(swing(startZ + dir * settle, EatStepSeconds[2]))
        .Append(TweenTransform::LocalRotate(jaw, _startLocalEulerAngles, EatStepSeconds[3]));
}

void SharkHead::LongEat() {
    KillJawTweens();

    Transform& jaw = GetTransform();
    const glm::vec3 now = jaw.LocalEulerAngles();
    const float dir = Direction();
    const float startZ = _startLocalEulerAngles.z;
    auto swing = [&](float z) {
        return TweenTransform::LocalRotate(jaw, glm::vec3(now.x, now.y, z), LongEatStepSeconds);
    };

    Sequence s = NewJawSequence(*this);
    for (int i = 0; i < 3; ++i) {
        const float open = Random::Range(10.0f, 20.0f);
        const float close = Random::Range(-20.0f, -10.0f);
        s.Append(swing(startZ + dir * open)).Append(swing(startZ + dir * close));
    }
    s.Append(swing(startZ + dir * Random::Range(5.0f, 15.0f)))
        .Append(TweenTransform::LocalRotate(jaw, _startLocalEulerAngles, LongEatStepSeconds));
}

void SharkHead::StopAll() {
    KillJawTweens();
    // A killed sequence raises no completion; a bite cut short must not leave the jaw refusing every
    // later one.
    _busy = false;
}

void SharkHead::KillJawTweens() {
    TweenTransform::Kill(GetGameObject());
}

}  // namespace shark
