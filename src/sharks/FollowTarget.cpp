/*
 * Steers a companion towards a point attached to a shark: each frame it finds the goal, derives a
 * speed factor from the distance, turns, and then moves along its own forward.
 */
#include "sharks/FollowTarget.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/Time.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"
#include "sharks/Shark.h"
#include "sharks/Steering.h"

namespace shark {

SHARK_REGISTER_COMPONENT(FollowTarget, "FollowTarget")

void FollowTarget::Describe(ComponentFields<FollowTarget>& f) {
    f.Add("Target", &FollowTarget::Target)
        .Add("TargetOffset", &FollowTarget::TargetOffset)
        .Add("MoveSpeed", &FollowTarget::MoveSpeed)
        .Add("BoostFactor", &FollowTarget::BoostFactor)
        .Add("RotateSpeed", &FollowTarget::RotateSpeed)
        .Add("AutoScale", &FollowTarget::AutoScale)
        .Add("ScaleFactor", &FollowTarget::ScaleFactor);
}

float FollowTarget::Boost(const glm::vec3& v, float boostFactor) {
    // A zero factor would send the follower off at infinite speed.
    if (!(boostFactor > 0.0f)) return 1.0f;
    // The + 1 inside the logarithm gives a factor of exactly 1 at the goal. At 10 units with
    // BoostFactor 20 it is ln(101) / 20 + 1, about 1.23.
    return std::log(glm::dot(v, v) + 1.0f) / boostFactor + 1.0f;
}

void FollowTarget::Update() {
    const Shark* target = Target.Get();
    // Without a target the companion stays where it is.
    if (!target) return;
    const float dt = Time::DeltaTime();
    Transform& t = GetTransform();
    const glm::vec3 goal = target->GetTransform().TransformPoint(TargetOffset);
    const glm::vec3 v = goal - t.Position();
    _lastBoost = Boost(v, BoostFactor);
    TurnForwardTowards(t, v, RotateSpeed * dt);
    // The factor never falls below 1, so the companion does not halt at the goal but swims on and
    // turns back.
    t.SetPosition(t.Position() + t.Forward() * MoveSpeed * _lastBoost * dt);
    if (AutoScale) t.SetLocalScale(glm::vec3(1.0f) * target->Size * ScaleFactor);
}

}  // namespace shark
