/*
 * Steers a wandering creature. Start fixes the centre, size and pulse phase and calls ResetTarget;
 * Update then turns, swims and counts time, and calls ResetTarget again on arrival or timeout. A
 * follower reads its leader's private target and time there instead of drawing its own.
 */
#include "sharks/MoveToRandom.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"
#include "sharks/Steering.h"

namespace shark {

SHARK_REGISTER_COMPONENT(MoveToRandom, "MoveToRandom")

void MoveToRandom::Describe(ComponentFields<MoveToRandom>& f) {
    f.Add("AutoCenter", &MoveToRandom::AutoCenter)
        .Add("Center", &MoveToRandom::Center)
        .Add("MoveRadius", &MoveToRandom::MoveRadius)
        .Add("MoveSpeed", &MoveToRandom::MoveSpeed)
        .Add("RotateSpeed", &MoveToRandom::RotateSpeed)
        .Add("Follow", &MoveToRandom::Follow)
        .Add("RandomSize", &MoveToRandom::RandomSize)
        .Add("SinXSize", &MoveToRandom::SinXSize);
}

void MoveToRandom::Start() {
    Transform& t = GetTransform();
    if (AutoCenter) Center = t.Position();
    if (RandomSize) t.SetLocalScale(glm::vec3(1.0f) * Random::Range(0.7f, 1.3f));
    _shift = Random::Range(0.0f, 4.0f);
    ResetTarget();
}

void MoveToRandom::ResetTarget() {
    const glm::vec3 position = GetTransform().Position();
    if (const MoveToRandom* leader = Follow.Get(); leader && leader != this) {
        // With the leader at (4, 0, 0) heading for (10, 0, 0), a follower at (4, 0, 3) gets (10,
        // 0, 3). The check against this lets a creature that names itself wander normally.
        _target = leader->_target + (position - leader->GetTransform().Position());
        _timeToMove = leader->_timeToMove;
    } else {
        const float x = Random::Range(-MoveRadius, MoveRadius);
        const float z = Random::Range(-MoveRadius, MoveRadius);
        // The target keeps the creature's own height, not Center's, so it swims level.
        _target = glm::vec3(Center.x + x, position.y, Center.z + z);
        _timeToMove = Random::Range(10.0f, 20.0f);
    }
    _timer = 0.0f;
}

void MoveToRandom::Update() {
    const float dt = Time::DeltaTime();
    Transform& t = GetTransform();
    TurnForwardTowards(t, _target - t.Position(), RotateSpeed * dt);
    t.SetPosition(t.Position() + t.Forward() * MoveSpeed * dt);
    _timer += dt * _timerSpeed;
    if (SinXSize) {
        _scale.x = std::sin(2.0f * _timer + _shift) * 0.2f + 1.0f;
        t.SetLocalScale(_scale);
    }
    if (glm::length(_target - t.Position()) < ArriveDistance || _timer >= _timeToMove) ResetTarget();
}

}  // namespace shark
