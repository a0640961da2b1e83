#pragma once
// Tweens of a Transform: move, local move, scale, rotation, shakes and jumps.
//
// Each tween takes the transform's game object as its target key, so Tweens::Kill(&gameObject) (or
// TweenTransform::Kill) cancels every animation of that object, and is linked to the transform's life:
// once the object is destroyed its tweens end silently, without writes or callbacks.
//
// Euler rotations turn each axis the short way (at most 180 degrees) from the angles the transform has
// when the tween starts (SetRelative and From do not apply to them); quaternion rotations take the
// shortest arc.
//
// Tweens of other properties of scene objects: TweenProperty.h.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/tween/Tween.h"

namespace shark {

class GameObject;
class Transform;

class TweenTransform {
public:
    // World position / local position.
    static Tween Move(Transform& transform, glm::vec3 end, float duration);
    static Tween LocalMove(Transform& transform, glm::vec3 end, float duration);
    // Local scale; a number scales all three axes.
    static Tween Scale(Transform& transform, glm::vec3 end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);
    // World / local rotation.
    static Tween Rotate(Transform& transform, glm::quat end, float duration);
    static Tween LocalRotate(Transform& transform, glm::quat end, float duration);
    // World / local Euler angles in degrees.
    static Tween Rotate(Transform& transform, glm::vec3 endDegrees, float duration);
    static Tween LocalRotate(Transform& transform, glm::vec3 endDegrees, float duration);

    // Shakes of the local position, the local scale and the local Euler angles (strength in degrees);
    // see Tweens::Shake.
    static Tween ShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);

    // Hops of the world / local position towards `end`; see Tweens::Jump.
    static Tween Jump(Transform& transform, glm::vec3 end, float power, int jumps, float duration);
    static Tween LocalJump(Transform& transform, glm::vec3 end, float power, int jumps, float duration);

    // Ends every tween of the object (see Tweens::Kill); returns how many ended.
    static int Kill(const GameObject& object, bool complete = false);
    static int Kill(const Transform& transform, bool complete = false);
};

}  // namespace shark
