/*
 * Builds the tweens of a transform's position, scale and rotation. Value tweens, shakes and jumps
 * go through Bind, which wraps a getter and a setter around a weak reference and hands them to the
 * service; Euler rotations have a tween of their own, because their path depends on the angles
 * found at the start. Both ways end alike: the game object becomes the target key that Kill looks
 * for, and the link to the transform lets the service drop the tween once the transform is gone.
 */
#include "platform/tween/TweenTransform.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ValueTween.h"

namespace shark {

namespace {
// Getter and setter of one transform property through a weak reference, so a write after the object
// is gone is impossible even from inside the step that noticed it.
template <typename T, typename Get, typename Set>
Tween Bind(Transform& transform, Get get, Set set, auto&& make) {
    Ref<Transform> ref(transform);
    // make is called at once, inside Bind, so the callers' lambdas may capture their parameters by
    // reference.
    Tween t = make([ref, get]() -> T { return ref ? get(*ref.Get()) : T{}; },
                   [ref, set](T v) {
                       if (Transform* tr = ref.Get()) set(*tr, v);
                   });
    return t.SetTarget(&transform.GetGameObject()).SetLink([ref] { return static_cast<bool>(ref); });
}

// T is deduced from end, so a vec3 end gives a vec3 tween and a quat end a quaternion tween.
template <typename T, typename Get, typename Set>
Tween To(Transform& transform, Get get, Set set, T end, float duration) {
    return Bind<T>(transform, get, set, [&](auto g, auto s) { return Tweens::To<T>(g, s, end, duration); });
}

// The end angles moved by whole turns so that every axis turns at most half a turn.
glm::vec3 ShortWay(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d = to - from;
    // Brings each difference into the range from -180 up to, but not including, 180. From 350 to
    // 10 the difference is -340, the floor gives -1 and the wrapped turn is +20, so the end
    // becomes 370; a difference of exactly 180 turns by -180.
    const glm::vec3 wrapped = d - 360.0f * glm::floor((d + 180.0f) / 360.0f);
    return from + wrapped;
}

// An Euler tween: a progress tween from 0 to 1 that reads the angles at its start and writes the
// rotation. The start angles are the transform's when the tween starts, read by its one get, and only
// then is the short way to the end angles known; the tween keeps them itself, so its getter and setter
// share them without a block of their own on the heap.
class EulerTween final : public detail::ValueTween<float> {
public:
    // Both lambdas keep this, which stays valid because a TweenCore cannot be copied or moved to
    // another address. _from is initialised after the base class, so the getter must not run
    // before the constructor is done.
    EulerTween(Ref<Transform> ref, bool local, glm::vec3 end)
        : ValueTween<float>(
              [this, ref, local]() -> float {
                  if (Transform* tr = ref.Get()) _from = local ? tr->LocalEulerAngles() : tr->EulerAngles();
                  return 0.0f;
              },
              [this, ref, local, end](float p) {
                  Transform* tr = ref.Get();
                  if (!tr) return;
                  // Worked out from the same _from and end at each write, so the path stays fixed
                  // even if something else turns the transform meanwhile. From 350 to 370, p =
                  // 0.25 writes 355.
                  const glm::vec3 target = ShortWay(_from, end);
                  const glm::vec3 angles = _from + (target - _from) * p;
                  if (local) {
                      tr->SetLocalEulerAngles(angles);
                  } else {
                      tr->SetEulerAngles(angles);
                  }
              },
              1.0f) {}

private:
    glm::vec3 _from{0.0f};
};

Tween EulerTo(Transform& transform, bool local, glm::vec3 end, float duration) {
    Ref<Transform> ref(transform);
    auto core = std::make_unique<EulerTween>(ref, local, end);
    // The core goes to AddTween directly, past the clamp in Tweens::To, so a negative duration is
    // raised to 0 here.
    core->Duration = std::max(0.0f, duration);
    Tween t(detail::AddTween(std::move(core)));
    return t.SetTarget(&transform.GetGameObject()).SetLink([ref] { return static_cast<bool>(ref); });
}
}  // namespace

Tween TweenTransform::Move(Transform& transform, glm::vec3 end, float duration) {
    return To(
        transform, [](Transform& t) { return t.Position(); },
        [](Transform& t, glm::vec3 v) { t.SetPosition(v); }, end, duration);
}

Tween TweenTransform::LocalMove(Transform& transform, glm::vec3 end, float duration) {
    return To(
        transform, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, glm::vec3 v) { t.SetLocalPosition(v); }, end, duration);
}

Tween TweenTransform::Scale(Transform& transform, glm::vec3 end, float duration) {
    return To(
        transform, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, glm::vec3 v) { t.SetLocalScale(v); }, end, duration);
}

// The number is the scale to end at, not a factor: from 2, an end of 0.5 finishes at 0.5 on each
// axis.
Tween TweenTransform::Scale(Transform& transform, float end, float duration) {
    return Scale(transform, glm::vec3(end), duration);
}

Tween TweenTransform::Rotate(Transform& transform, glm::quat end, float duration) {
    return To(
        transform, [](Transform& t) { return t.Rotation(); },
        [](Transform& t, glm::quat q) { t.SetRotation(q); }, end, duration);
}

Tween TweenTransform::LocalRotate(Transform& transform, glm::quat end, float duration) {
    return To(
        transform, [](Transform& t) { return t.LocalRotation(); },
        [](Transform& t, glm::quat q) { t.SetLocalRotation(q); }, end, duration);
}

// Degrees go to EulerTween instead of a vec3 value tween, which would turn from 350 to 10 the long
// way, through 340 degrees.
Tween TweenTransform::Rotate(Transform& transform, glm::vec3 endDegrees, float duration) {
    return EulerTo(transform, false, endDegrees, duration);
}

Tween TweenTransform::LocalRotate(Transform& transform, glm::vec3 endDegrees, float duration) {
    return EulerTo(transform, true, endDegrees, duration);
}

Tween TweenTransform::ShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato,
                                    float randomness, bool snapping, bool fadeOut) {
    return Bind<glm::vec3>(
        transform, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, glm::vec3 v) { t.SetLocalPosition(v); },
        [&](auto g, auto s) {
            return Tweens::Shake(g, s, duration, strength, vibrato, randomness, snapping, fadeOut);
        });
}

Tween TweenTransform::ShakeScale(Transform& transform, float duration, glm::vec3 strength, int vibrato,
                                 float randomness, bool fadeOut) {
    return Bind<glm::vec3>(
        transform, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, glm::vec3 v) { t.SetLocalScale(v); },
        [&](auto g, auto s) {
            return Tweens::Shake(g, s, duration, strength, vibrato, randomness, false, fadeOut);
        });
}

// Shakes the three angles as a plain vector, without ShortWay, and passes false for snapping.
Tween TweenTransform::ShakeRotation(Transform& transform, float duration, glm::vec3 strength, int vibrato,
                                    float randomness, bool fadeOut) {
    return Bind<glm::vec3>(
        transform, [](Transform& t) { return t.LocalEulerAngles(); },
        [](Transform& t, glm::vec3 v) { t.SetLocalEulerAngles(v); },
        [&](auto g, auto s) {
            return Tweens::Shake(g, s, duration, strength, vibrato, randomness, false, fadeOut);
        });
}

Tween TweenTransform::Jump(Transform& transform, glm::vec3 end, float power, int jumps, float duration) {
    return Bind<glm::vec3>(
        transform, [](Transform& t) { return t.Position(); },
        [](Transform& t, glm::vec3 v) { t.SetPosition(v); },
        [&](auto g, auto s) { return Tweens::Jump(g, s, end, power, jumps, duration); });
}

Tween TweenTransform::LocalJump(Transform& transform, glm::vec3 end, float power, int jumps, float duration) {
    return Bind<glm::vec3>(
        transform, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, glm::vec3 v) { t.SetLocalPosition(v); },
        [&](auto g, auto s) { return Tweens::Jump(g, s, end, power, jumps, duration); });
}

// Matches tweens whose key is the game object; one made with TweenProperty on a component has that
// component as its key instead.
int TweenTransform::Kill(const GameObject& object, bool complete) {
    return Tweens::Kill(&object, complete);
}

// The tweens are keyed by the game object, so the transform's own address would match none of
// those made here.
int TweenTransform::Kill(const Transform& transform, bool complete) {
    return Tweens::Kill(&transform.GetGameObject(), complete);
}

}  // namespace shark
