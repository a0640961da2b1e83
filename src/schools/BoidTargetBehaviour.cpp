/*
 * Moves an object along sine curves around the position it had at Awake and, on a separate timer,
 * switches its entity bridge off and on in turn. Awake must run first, since Update uses the
 * centre and first period it stores.
 */
#include "schools/BoidTargetBehaviour.h"

#include <cmath>

#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "schools/EntityBridge.h"

namespace shark {

void BoidTargetBehaviour::Awake() {
    transform = Ref<Transform>(GetTransform());
    initialPosition = GetTransform().Position();
    _timeCheck = Random::Range(TimeLife / 2.0f, TimeLife);
    _mode = 0;
    _gameEntity = Ref<EntityBridge>(GetComponent<EntityBridge>());
}

void BoidTargetBehaviour::Update() {
    _time += Time::DeltaTime();
    // Game time, not _time, so the path does not jump when a period ends.
    const float s = timeSpeed * static_cast<float>(Time::GameTime());
    // Cosine on z puts the object zLength away from its starting point when s is 0.
    if (Transform* t = transform.Get()) {
        t->SetPosition(initialPosition + glm::vec3(std::sin(s * xSpeed) * xLength,
                                                   std::sin(s * ySpeed) * yLength,
                                                   std::cos(s * zSpeed) * zLength));
    }
    if (_time > _timeCheck) {
        // _mode still names the period that just ended, so length belongs to the one about to
        // start: leaving mode 0 with TimeSleep 8 draws 4 to 8 seconds and disables the bridge.
        const float length = _mode == 1 ? TimeLife : TimeSleep;
        _timeCheck = Random::Range(length / 2.0f, length);
        if (EntityBridge* bridge = _gameEntity.Get()) bridge->SetEnabled(_mode == 1);
        _mode = _mode == 1 ? 0 : 1;
        _time = 0.0f;
    }
}

void BoidTargetBehaviour::Describe(ComponentFields<BoidTargetBehaviour>& f) {
    using B = BoidTargetBehaviour;
    f.Add("TimeLife", &B::TimeLife)
        .Add("TimeSleep", &B::TimeSleep)
        .Add("xLength", &B::xLength)
        .Add("yLength", &B::yLength)
        .Add("zLength", &B::zLength)
        .Add("xSpeed", &B::xSpeed)
        .Add("ySpeed", &B::ySpeed)
        .Add("zSpeed", &B::zSpeed)
        .Add("timeSpeed", &B::timeSpeed);
}

SHARK_REGISTER_COMPONENT(BoidTargetBehaviour, "BoidTargetBehaviour")

}  // namespace shark
