#pragma once
// SharkHead: the jaw inside every shark model. It snaps shut for each fish (Eat) and chews for a while
// when a whole shark is swallowed (LongEat). Both animations rock the jaw about its local Z axis around
// the rest angles it had when it was created, with a fresh random swing per step from the shared random
// source, so a seeded run chews the same way.
//
// The snaps of a fast run of fish would otherwise restart on every fish and never close the mouth:
// a short bite is dropped while one runs. A long chew always wins and cancels whatever runs.

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace shark {

class SharkHead : public Component {
public:
    // Step lengths of the two animations, seconds.
    static constexpr float EatStepSeconds[4] = {0.1f, 0.15f, 0.1f, 0.1f};
    static constexpr float LongEatStepSeconds = 0.3f;
    // LongEat: three open/close pairs, one last swing and the way back.
    static constexpr int LongEatSteps = 8;

    // Short bite; ignored while one runs.
    void Eat();
    // Long chew; always restarts (cancels a running bite or chew).
    void LongEat();
    // The end of either animation.
    void OnComplete() { _busy = false; }
    // Cancels every tween of the jaw; the jaw is free for the next bite.
    void StopAll();

    bool Busy() const { return _busy; }
    const glm::vec3& StartLocalEulerAngles() const { return _startLocalEulerAngles; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // -1 when the jaw stands past its rest angle, so each swing first goes back through it.
    float Direction() const;
    void KillJawTweens();

    glm::vec3 _startLocalEulerAngles{0.0f};
    bool _busy = false;
};

}  // namespace shark
