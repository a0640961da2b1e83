#pragma once
// Free-flight controller for a scene of its own (a fish-school viewer, not the shark game). While
// ControlPlayer is set it flies its object forward like a glider: diving builds speed (downAccel, capped
// by maxDownSpeedByAngle at the current dive angle, an excess bled off at changeSpeedSpeed per second),
// climbing costs speed (upBreakAccel) down to minUpSpeed, and the heading turns towards the camera's
// forward direction at turnSpeed, down to minTurnSpeedScalar of it at the cap. Otherwise it flies a free
// camera point with the axes (cameraMovementSpeed, or cameraMovementSpeedShift with Left Shift) in
// unscaled time. After every update the camera orbits the player or the point at
// cameraDistanceFromPlayer, steered by the mouse, its pitch kept within ± cameraYLimits degrees.
//
// Keys: R (while steering) restarts the dive at initialSpawningPoint with speed 0. 1 (with a camera)
// drops a copy of the projectile template's entity at the player (or the camera point) with the camera's
// orientation, scale 4, a SpawnProjectile (camera forward, the dive speed cap for that direction) and a
// Lifetime of projectileLifetime. Nothing moves projectiles, so the copy stands where it was dropped and
// scares fish if its template is an obstacle, until LifetimeSystem removes it.
//
// Dive angle: degrees below the horizon of a direction, negative when climbing; the curve's keys are
// (angle, speed) pairs in increasing angle, read linearly between keys and flat beyond the ends.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace shark {

template <typename T>
class ComponentFields;
class IFlightInput;

class Player : public Component {
public:
    bool ControlPlayer = true;
    Ref<Transform> camera;
    // A scene object with an EntityBridge; its entity is the template copied by key 1.
    Ref<GameObject> projectile;
    float cameraDistanceFromPlayer = 30.0f;
    float upBreakAccel = 20.0f;
    float downAccel = 40.0f;
    float minUpSpeed = 10.0f;
    std::vector<glm::vec2> maxDownSpeedByAngle{{0.0f, 40.0f}, {90.0f, 200.0f}};
    glm::vec3 initialSpawningPoint{0.0f, 100.0f, 0.0f};
    float projectileLifetime = 5.0f;
    float cameraMovementSpeed = 100.0f;
    float cameraMovementSpeedShift = 300.0f;
    float cameraYLimits = 88.0f;
    float rotateCameraSpeed = 3.0f;
    float turnSpeed = 2.0f;
    float minTurnSpeedScalar = 0.5f;
    float changeSpeedSpeed = 20.0f;

    float Speed() const { return _speed; }
    const glm::vec3& CameraPoint() const { return _cameraPoint; }

    static float DiveAngle(const glm::vec3& direction);
    static float Evaluate(const std::vector<glm::vec2>& curve, float angle);

    static void Describe(ComponentFields<Player>& f);

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Steer(float dt);
    void FlyCameraPoint(const IFlightInput* input, float dt);
    void DropProjectile();
    glm::quat CameraRotation() const;

    float _speed = 0.0f;
    glm::vec3 _cameraPoint{0.0f};
    float _yaw = 0.0f;
    float _pitch = 0.0f;
};

}  // namespace shark
