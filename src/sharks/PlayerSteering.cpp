/*
 * Steers the player's shark from the stick in two stages: newDirection is the wanted heading, and
 * normalizeDirection trails it and carries the movement. Boost prepares the factors that Swim
 * multiplies into the speed, so running it first lets them count in the same frame. Being bitten
 * or eating a shark lowers _fishEatBoost, and Boost brings it back. Boss levels confine the
 * position to a box; elsewhere the land pull may draw it to a point.
 */
#include "sharks/PlayerSteering.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/GameOptions.h"
#include "platform/scene/GameObject.h"
#include "sharks/PlayerTargetBehaviour.h"
#include "sharks/SharkDirection.h"

namespace shark {

namespace {

constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 Forward{0.0f, 0.0f, 1.0f};

// A zero vector stays zero instead of turning into NaNs: a stick pushed exactly against the heading
// cancels it for one frame, and the next push sets a new one.
glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

float AngleDegrees(const glm::vec3& from, const glm::vec3& to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    const float c = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

// Unsigned angle, negative when the turn from `from` to `to` goes clockwise about `axis`.
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    const float angle = AngleDegrees(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap keeps
    // rounding from taking acos out of its range.
    const float d = std::min(std::abs(glm::dot(from, to)), 1.0f);
    const float angle = glm::degrees(std::acos(d) * 2.0f);
    if (angle <= 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

bool PlayerSteering::Steering(const glm::vec2& stick) {
    // The axes are summed, so 0.3 on both counts as steering while 0.5 on one alone does not.
    return std::abs(stick.x) + std::abs(stick.y) > 0.5f;
}

void PlayerSteering::Boost(PlayerTargetBehaviour& s, bool steering, float dt) {
    s.boostSpeed = steering ? s.boostSpeed + 12.0f * dt : s.boostSpeed * 0.9f;
    // Power is settled before speed because it sets the speed's ceiling. Both upper bounds must be
    // at least 1 for the clamps to be valid.
    s.boostPower = std::clamp(s.boostPower * 0.99f, 1.0f, s.boostPowerMax);
    s.boostSpeed = std::clamp(s.boostSpeed, 1.0f, s.boostPower * s.boostSpeedMax);
    _fishEatBoost = std::clamp(_fishEatBoost + dt, 0.0f, 1.0f);
}

void PlayerSteering::Swim(PlayerTargetBehaviour& s, const glm::vec2& stick, float speedMod,
                          SharkDirection* direction, float dt) {
    // The stick is added to the old heading: from (0, 0, 1), a full push along x gives (2, 0, 1),
    // normalized to about (0.89, 0, 0.45).
    s.newDirection.x += 2.0f * stick.x;
    s.newDirection.y = 0.0f;
    s.newDirection.z += 2.0f * stick.y;
    s.newDirection = SafeNormalize(s.newDirection);

    const float t = Clamp01(_angleMove * dt);
    // The blend is not normalized again, so the shark slows in a turn: halfway through a right
    // angle its length is about 0.71.
    s.normalizeDirection += (s.newDirection - s.normalizeDirection) * t;
    s.newAngle = SignedAngle(s.normalizeDirection, Forward, Up);

    if (direction) {
        glm::vec3 e = direction->GetTransform().LocalEulerAngles();
        // Only the difference between wanted and current heading, as the marker sits under the
        // model, which turns by newAngle itself.
        e.z = SignedAngle(s.newDirection, Forward, Up) - s.newAngle;
        direction->GetTransform().SetLocalEulerAngles(e);
    }

    Transform& tr = s.GetTransform();
    glm::vec3 p =
        tr.Position() + s.normalizeDirection * s.Speed * speedMod * s.boostSpeed * _fishEatBoost * dt;
    if (GameOptions::LevelIsBoss()) {
        p = glm::clamp(p, s.posMin, s.posMax);
    } else if (_mapCorrect) {
        p += (_mapCorrection - p) * Clamp01(0.25f * dt);
    }
    tr.SetPosition(p);

    if (GameObject* model = s.Model.Get()) {
        Transform& mt = model->GetTransform();
        mt.SetLocalRotation(
            RotateTowards(mt.LocalRotation(), Transform::EulerToQuat({90.0f, 0.0f, s.newAngle}), 60.0f));
    }
}

void PlayerSteering::SharkEaten() {
    // The minimum keeps a lower factor already in force; from 0.3, Boost needs 0.7 seconds to
    // restore full speed.
    _fishEatBoost = std::min(0.3f, _fishEatBoost);
}

void PlayerSteering::Bitten() {
    _fishEatBoost = std::min(0.8f, _fishEatBoost);
}

void PlayerSteering::SetLandPull(bool active, const glm::vec3& target) {
    _mapCorrect = active;
    _mapCorrection = target;
}

}  // namespace shark
