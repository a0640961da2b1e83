#pragma once
// TailAnimator: the swimming wave of a tail. Every frame (LateUpdate phase) it turns its object about
// the object's own Z axis (the axis a flat sprite lies around, so the tail swings in the sprite's plane)
// by WavingRange × sin(phase) degrees on top of the rotation the object had when the animator woke;
// the phase advances by WavingSpeed radians per second. An optional second segment (a child transform)
// swings the same way with its phase lagging by SegmentLag radians and its range scaled by
// SegmentRangeScale, which reads as a wave running down the tail.
//
// Settings a shark's set-up touches:
// - DeltaTime: Normal uses the frame time as it is; Safe caps a step at MaxSafeStep, so a hitch does
//   not throw the tail to a random pose.
// - UpdateRate: swing steps per second; 0 steps every frame. With a rate, InterpolateRate blends between
//   the last two steps so the motion stays smooth; without it the pose jumps from step to step.
// - Prewarm: the swing starts at full range; otherwise it grows in over WarmUpSeconds after waking.
// - MaxDistanceLimit: beyond MaxDistance from the main camera the tail holds its pose (nobody sees
//   it); the phase goes on, so it does not restart when it comes back.
//
// Fields in scene files: "WavingSpeed", "WavingRange", "Segment", "SegmentLag", "SegmentRangeScale",
// "DeltaTime" (0 normal, 1 safe), "InterpolateRate", "Prewarm", "UpdateRate", "MaxDistanceLimit",
// "MaxDistance".

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace shark {

template <typename T>
class ComponentFields;
class Transform;

class TailAnimator : public Component {
public:
    enum class DeltaTimeMode { Normal = 0, Safe = 1 };

    static constexpr float MaxSafeStep = 1.0f / 15.0f;
    static constexpr float WarmUpSeconds = 0.5f;

    float WavingSpeed = 6.0f;   // radians of phase per second
    float WavingRange = 15.0f;  // degrees either side
    Ref<Transform> Segment;
    float SegmentLag = 0.8f;
    float SegmentRangeScale = 1.5f;

    DeltaTimeMode DeltaTime = DeltaTimeMode::Normal;
    bool InterpolateRate = false;
    bool Prewarm = false;
    float UpdateRate = 0.0f;
    bool MaxDistanceLimit = false;
    float MaxDistance = 250.0f;

    static void Describe(ComponentFields<TailAnimator>& f);

    // Advances the swing by dt seconds and poses the tail; LateUpdate calls it with the frame time.
    // `viewer` is where the distance limit measures from.
    void Step(float dt, const glm::vec3& viewer);

    // The swing angle of the tail object (degrees) and of the segment, as last posed.
    float Angle() const { return _angle; }
    float SegmentAngle() const { return _segmentAngle; }
    float Phase() const { return _phase; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    float SwingAt(float phase, float age) const;
    void Pose(float angle, float segmentAngle);

    glm::quat _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _segmentRest{1.0f, 0.0f, 0.0f, 0.0f};
    Ref<Transform> _posedSegment;  // the segment whose rest pose _segmentRest holds
    float _phase = 0.0f;
    float _age = 0.0f;
    float _stepTimer = 0.0f;
    float _prevPhase = 0.0f;  // phase at the step before the last (interpolated update rates)
    float _angle = 0.0f;
    float _segmentAngle = 0.0f;
};

}  // namespace shark
