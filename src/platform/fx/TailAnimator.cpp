/*
 * Swings a transform and an optional second segment by turning a running phase into sine angles.
 * Awake stores the rest rotation; after it, each LateUpdate runs Step, which advances the phase,
 * either every frame or in fixed intervals, and passes two angles to Pose. Both angles are applied
 * to stored rest rotations and not to the current ones, so the swing does not accumulate.
 */
#include "platform/fx/TailAnimator.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"
#include "platform/render/Graphics.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace shark {

namespace {
constexpr float TwoPi = 6.28318530718f;

glm::quat AboutZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}
}  // namespace

SHARK_REGISTER_COMPONENT(TailAnimator, "TailAnimator")

void TailAnimator::Describe(ComponentFields<TailAnimator>& f) {
    f.Add("WavingSpeed", &TailAnimator::WavingSpeed)
        .Add("WavingRange", &TailAnimator::WavingRange)
        .Add("Segment", &TailAnimator::Segment)
        .Add("SegmentLag", &TailAnimator::SegmentLag)
        .Add("SegmentRangeScale", &TailAnimator::SegmentRangeScale)
        .Add("DeltaTime", &TailAnimator::DeltaTime)
        .Add("InterpolateRate", &TailAnimator::InterpolateRate)
        .Add("Prewarm", &TailAnimator::Prewarm)
        .Add("UpdateRate", &TailAnimator::UpdateRate)
        .Add("MaxDistanceLimit", &TailAnimator::MaxDistanceLimit)
        .Add("MaxDistance", &TailAnimator::MaxDistance);
}

void TailAnimator::Awake() {
    _restRotation = GetTransform().LocalRotation();
}

void TailAnimator::LateUpdate() {
    Step(Time::DeltaTime(), Graphics::MainCamera().Position());
}

void TailAnimator::Step(float dt, const glm::vec3& viewer) {
    // The negated test also turns a NaN into 0.
    if (!(dt > 0.0f)) dt = 0.0f;
    if (DeltaTime == DeltaTimeMode::Safe) dt = std::min(dt, MaxSafeStep);
    _age += dt;

    float shown = 0.0f;
    if (UpdateRate > 0.0f) {
        const float interval = 1.0f / UpdateRate;
        _stepTimer += dt;
        // Takes all due intervals at once. At UpdateRate 10, WavingSpeed 6 and a first dt of 0.25
        // s, 2 steps put _prevPhase at 0.6 and _phase at 1.2; the 0.05 s left over shows 0.9 when
        // interpolating.
        const float steps = std::floor(_stepTimer / interval);
        if (steps >= 1.0f) {
            _prevPhase = _phase + WavingSpeed * interval * (steps - 1.0f);
            _phase += WavingSpeed * interval * steps;
            _stepTimer -= steps * interval;
        }
        shown = InterpolateRate
                    ? _prevPhase + (_phase - _prevPhase) * std::clamp(_stepTimer / interval, 0.0f, 1.0f)
                    : _phase;
    } else {
        _prevPhase = _phase;
        _phase += WavingSpeed * dt;
        shown = _phase;
    }
    // Whole turns change nothing in the pose; dropping them keeps the phase precise over a long run.
    if (std::abs(_phase) > TwoPi) {
        // All three values shift by the same amount, or the next blend would sweep through the
        // dropped turns.
        const float turns = std::trunc(_phase / TwoPi) * TwoPi;
        _phase -= turns;
        _prevPhase -= turns;
        shown -= turns;
    }

    if (MaxDistanceLimit && glm::length(GetTransform().Position() - viewer) > MaxDistance) return;

    // Without Prewarm, an age of 0.1 s gives a fifth of WavingRange.
    const float grow = Prewarm ? 1.0f : std::min(1.0f, _age / WarmUpSeconds);
    const float range = WavingRange * grow;
    Pose(range * std::sin(shown), range * SegmentRangeScale * std::sin(shown - SegmentLag));
}

void TailAnimator::Pose(float angle, float segmentAngle) {
    _angle = angle;
    _segmentAngle = segmentAngle;
    GetTransform().SetLocalRotation(_restRotation * AboutZ(angle));
    Transform* segment = Segment.Get();
    if (!segment) return;
    // The rest rotation is captured once when a segment is first posed; reading it every frame
    // would include the previous swing.
    if (_posedSegment.Get() != segment) {
        _posedSegment = Ref<Transform>(segment);
        _segmentRest = segment->LocalRotation();
    }
    segment->SetLocalRotation(_segmentRest * AboutZ(segmentAngle));
}

}  // namespace shark
