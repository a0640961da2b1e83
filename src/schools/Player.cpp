/*
 * Moves either the player or a free camera point in Update, then places the camera around
 * whichever is active in LateUpdate. Mouse input ends up in _yaw and _pitch, which LateUpdate
 * turns into the camera's rotation and FlyCameraPoint into its axes of motion. Since the camera is
 * placed last, Steer and DropProjectile work from the orientation left by an earlier LateUpdate.
 * DiveAngle and Evaluate together turn a direction into a speed cap, for steering and dropped
 * projectiles alike.
 */
#include "schools/Player.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Time.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/NonUniformScale.h"
#include "platform/ecs/Rotation.h"
#include "platform/ecs/Translation.h"
#include "platform/ecs/World.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "schools/EntityBridge.h"
#include "schools/FishWorld.h"
#include "schools/FlightInput.h"
#include "schools/Lifetime.h"
#include "schools/SpawnProjectile.h"

namespace shark {

namespace {

constexpr float ProjectileScale = 4.0f;

// The rotation whose forward axis is f and whose up axis is as close to world up as f allows; null when
// f is too short to say.
bool LookRotation(const glm::vec3& direction, glm::quat& out) {
    // The squared length is tested, so directions shorter than 1e-6 are refused before normalize
    // divides by next to nothing; out is then left untouched.
    if (glm::dot(direction, direction) < 1e-12f) return false;
    const glm::vec3 f = glm::normalize(direction);
    glm::vec3 up(0, 1, 0);
    // Straight up or down, the cross product with world up vanishes and right could not be
    // normalized, so the z axis stands in as the up hint.
    if (glm::length(glm::cross(up, f)) < 1e-4f) up = glm::vec3(0, 0, 1);
    const glm::vec3 right = glm::normalize(glm::cross(up, f));
    out = glm::quat_cast(glm::mat3(right, glm::cross(f, right), f));
    return true;
}

// A null input reads as a centred axis, so callers need no test of their own.
float Axis(const IFlightInput* input, std::string_view name) {
    return input ? input->GetAxis(name) : 0.0f;
}

}  // namespace

float Player::DiveAngle(const glm::vec3& direction) {
    const float length = glm::length(direction);
    if (length <= 0.0f) return 0.0f;
    // The direction (0, -1, 1) has length 1.414, giving a ratio of 0.707 and an angle of 45. The
    // clamp matters because rounding can push the ratio just past 1, where asin yields NaN.
    return glm::degrees(std::asin(std::clamp(-direction.y / length, -1.0f, 1.0f)));
}

// With the default keys (0, 40) and (90, 200), an angle of 30 gives 40 + 160 * 30 / 90 = 93.3. An
// empty curve gives 0.
float Player::Evaluate(const std::vector<glm::vec2>& curve, float angle) {
    if (curve.empty()) return 0.0f;
    if (angle <= curve.front().x) return curve.front().y;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const glm::vec2 a = curve[i - 1];
        const glm::vec2 b = curve[i];
        // The keys before b are all below angle here, so the first key at or above it closes the
        // segment to interpolate.
        if (angle <= b.x) {
            const float span = b.x - a.x;
            return span > 0.0f ? a.y + (b.y - a.y) * (angle - a.x) / span : b.y;
        }
    }
    return curve.back().y;
}

void Player::Start() {
    _cameraPoint = GetTransform().Position();
    const glm::vec3 euler = camera ? camera->EulerAngles() : GetTransform().EulerAngles();
    // Brings the pitch into the signed range that LateUpdate clamps: 350 becomes -10, where the
    // raw value would be pulled to the upper limit and tip the view.
    _pitch = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
    _yaw = euler.y;
}

void Player::Update() {
    const IFlightInput* input = FlightInputLink::Get();
    if (ControlPlayer) {
        Steer(Time::DeltaTime());
        // Handled after Steer so that the reset position replaces this frame's movement; the
        // heading is kept.
        if (input && input->GetKeyDown(FlightKey::R)) {
            GetTransform().SetPosition(initialSpawningPoint);
            _speed = 0.0f;
        }
    } else {
        FlyCameraPoint(input, Time::UnscaledDeltaTime());
    }
    // DropProjectile uses the camera without testing it, so the camera test here is its
    // precondition.
    if (input && input->GetKeyDown(FlightKey::Alpha1) && camera) DropProjectile();
}

void Player::Steer(float dt) {
    Transform& self = GetTransform();
    // Sampled before the turn below, so the cap, the speed change and the movement of one step
    // share a direction; the new heading takes effect in the next step.
    const glm::vec3 forward = self.Forward();
    const float angle = DiveAngle(forward);
    const float cap = Evaluate(maxDownSpeedByAngle, angle);

    if (angle > 0.0f) {
        // Gaining never passes the cap; a glider above it (after a steeper dive) slows down towards it.
        if (_speed < cap) {
            // In a 30 degree dive the sine is 0.5, so the default downAccel adds 20 per second, or
            // 2 for a dt of 0.1, until the cap stops it.
            _speed = std::min(cap, _speed + downAccel * std::sin(glm::radians(angle)) * dt);
        } else {
            _speed = std::max(cap, _speed - changeSpeedSpeed * dt);
        }
    } else if (angle < 0.0f) {
        _speed -= upBreakAccel * std::sin(glm::radians(-angle)) * dt;
        // The floor also lifts a slower glider: from speed 0, the first climbing step jumps
        // straight to minUpSpeed. Exactly level flight enters neither branch and keeps its speed.
        _speed = std::max(_speed, minUpSpeed);
    }

    glm::quat wanted;
    if (camera && LookRotation(camera->Forward(), wanted)) {
        // Fast flight turns slowly: the rate falls towards minTurnSpeedScalar as speed nears the cap.
        const float load = cap > 0.0f ? std::clamp(_speed / cap, 0.0f, 1.0f) : 0.0f;
        // At speed 50 under a cap of 200 the load is 0.25 and the scalar 0.75. With the default
        // floor of 0.5, the slowest turning is already reached at half the cap.
        const float scalar = std::max(minTurnSpeedScalar, 1.0f - load);
        // Limited to 1 so that a long frame lands on the wanted rotation and does not swing past
        // it.
        const float t = std::clamp(turnSpeed * scalar * dt, 0.0f, 1.0f);
        self.SetRotation(glm::normalize(glm::slerp(self.Rotation(), wanted, t)));
    }
    self.SetPosition(self.Position() + forward * _speed * dt);
}

void Player::FlyCameraPoint(const IFlightInput* input, float dt) {
    const float speed =
        input && input->GetKey(FlightKey::LeftShift) ? cameraMovementSpeedShift : cameraMovementSpeed;
    const glm::quat rotation = CameraRotation();
    // Horizontal and Vertical follow the view, pitch included, while Upwards stays on the world's
    // vertical axis.
    const glm::vec3 move = rotation * glm::vec3(1, 0, 0) * Axis(input, "Horizontal") +
                           rotation * glm::vec3(0, 0, 1) * Axis(input, "Vertical") +
                           glm::vec3(0, 1, 0) * Axis(input, "Upwards");
    _cameraPoint += move * speed * dt;
}

void Player::DropProjectile() {
    const GameObject* object = projectile.Get();
    const EntityBridge* bridge = object ? object->GetComponent<EntityBridge>() : nullptr;
    const Entity source = bridge ? bridge->GetEntity() : Entity::Null();
    World& world = FishWorld::Get();
    // A missing object or bridge arrives here as the null entity, so one test covers those cases
    // and a template that no longer exists.
    if (!world.Exists(source)) return;

    std::vector<Entity> made;
    world.Instantiate(source, 1, &made);
    if (made.empty()) return;
    const Entity copy = made.front();

    const glm::vec3 position = ControlPlayer ? GetTransform().Position() : _cameraPoint;
    const glm::quat rotation = camera->Rotation();
    const glm::vec3 direction = camera->Forward();
    LocalToWorld t;
    t.Value = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
              glm::scale(glm::mat4(1.0f), glm::vec3(ProjectileScale));
    world.AddComponent(copy, t);
    // A template built from translation, rotation and scale would otherwise be put back where it was.
    world.SetComponent(copy, Translation{position});
    world.SetComponent(copy, Rotation{rotation});
    world.SetComponent(copy, NonUniformScale{glm::vec3(ProjectileScale)});
    // The speed comes from the camera's direction, not the player's current speed: a level view
    // gives 40 with the default curve.
    world.AddComponent(copy, SpawnProjectile{direction, Evaluate(maxDownSpeedByAngle, DiveAngle(direction))});
    world.AddComponent(copy, Lifetime{projectileLifetime});
}

glm::quat Player::CameraRotation() const {
    return Transform::EulerToQuat(glm::vec3(_pitch, _yaw, 0.0f));
}

void Player::LateUpdate() {
    const IFlightInput* input = FlightInputLink::Get();
    // The angles change before the camera test below, so the free point can still be steered when
    // no camera is set.
    _yaw += Axis(input, "Mouse X") * rotateCameraSpeed;
    _pitch = std::clamp(_pitch - Axis(input, "Mouse Y") * rotateCameraSpeed, -cameraYLimits, cameraYLimits);
    Transform* cam = camera.Get();
    if (!cam) return;
    const glm::quat rotation = CameraRotation();
    const glm::vec3 centre = ControlPlayer ? GetTransform().Position() : _cameraPoint;
    cam->SetRotation(rotation);
    // Stepping back along the view's own forward axis keeps the centre in the middle of the
    // picture at any pitch or yaw.
    cam->SetPosition(centre - rotation * glm::vec3(0, 0, 1) * cameraDistanceFromPlayer);
}

void Player::Describe(ComponentFields<Player>& f) {
    f.Add("ControlPlayer", &Player::ControlPlayer)
        .Add("camera", &Player::camera)
        .Add("projectile", &Player::projectile)
        .Add("cameraDistanceFromPlayer", &Player::cameraDistanceFromPlayer)
        .Add("upBreakAccel", &Player::upBreakAccel)
        .Add("downAccel", &Player::downAccel)
        .Add("minUpSpeed", &Player::minUpSpeed)
        .Add("maxDownSpeedByAngle", &Player::maxDownSpeedByAngle)
        .Add("initialSpawningPoint", &Player::initialSpawningPoint)
        .Add("projectileLifetime", &Player::projectileLifetime)
        .Add("cameraMovementSpeed", &Player::cameraMovementSpeed)
        .Add("cameraMovementSpeedShift", &Player::cameraMovementSpeedShift)
        .Add("cameraYLimits", &Player::cameraYLimits)
        .Add("rotateCameraSpeed", &Player::rotateCameraSpeed)
        .Add("turnSpeed", &Player::turnSpeed)
        .Add("minTurnSpeedScalar", &Player::minTurnSpeedScalar)
        .Add("changeSpeedSpeed", &Player::changeSpeedSpeed);
}

SHARK_REGISTER_COMPONENT(Player, "Player")

}  // namespace shark
