#pragma once
// The tween service: makes, owns and advances every tween of the game.
//
// Tweens advance once per frame in the Tweens phase of the frame loop (after the scene's updates,
// before the simulation), by Time::DeltaTime(), or Time::UnscaledDeltaTime() for tweens set up with
// SetUpdate(true). All callbacks run on the main thread inside that step. A tween made during a frame
// gets its first step in the same frame's Tweens phase; one made by a callback during the step waits for
// the next frame. Tweens may be made, killed or completed from inside any callback.
//
// Main thread only.
//
// Defaults: the OutQuad ease for tweens (Linear for shakes and sequences), no delay, one run, scaled time.
//
// Every tween may carry a target key (usually the animated object) for Kill(target), and a liveness
// check (SetLink): a tween whose target is gone ends silently, with no further writes and no callbacks.

#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <type_traits>

#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace shark {

// The value kinds a tween can animate.
template <typename T>
concept TweenValueType = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, glm::vec2> ||
    std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat>;

template <typename T>
using TweenGetter = TweenFunction<T()>;
template <typename T>
using TweenSetter = TweenFunction<void(T)>;

class Tweens {
public:
    // Animates a value from what `get` reads at the first step to `end`, writing it through `set`.
    // T is float, int, glm::vec2, glm::vec3, glm::vec4 (colours) or glm::quat; the end value decides.
    template <TweenValueType T>
    static Tween To(std::type_identity_t<TweenGetter<T>> get, std::type_identity_t<TweenSetter<T>> set, T end,
                    float duration);

    // Shakes a vec3 value around its start value and returns to it (see ShakeTween.h for the path).
    // strength: largest offset per axis; vibrato: zig-zags per second; randomness: 0 … 180 degrees;
    // snapping: whole units only; fadeOut: the offsets shrink to nothing by the end.
    static Tween Shake(TweenGetter<glm::vec3> get, TweenSetter<glm::vec3> set, float duration,
                       glm::vec3 strength, int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                       bool fadeOut = true);
    static Tween Shake(TweenGetter<glm::vec3> get, TweenSetter<glm::vec3> set, float duration, float strength,
                       int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                       bool fadeOut = true) {
        return Shake(std::move(get), std::move(set), duration, glm::vec3(strength), vibrato, randomness,
                     snapping, fadeOut);
    }

    // Moves a vec3 value to `end` while it hops `jumps` times `power` high along Y.
    static Tween Jump(TweenGetter<glm::vec3> get, TweenSetter<glm::vec3> set, glm::vec3 end, float power,
                      int jumps, float duration);

    // Calls `callback` once after `delay` seconds (a tween with nothing to animate).
    static Tween DelayedCall(float delay, TweenFunction<void()> callback);

    static Sequence NewSequence();

    // Ends every tween with this target key, and every sequence holding one; with complete = true they
    // jump to their end first, with callbacks. Returns how many top-level tweens ended.
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    // True while some live tween has this target key and a living target.
    static bool IsTweening(const void* target);
    // Live top-level tweens (nested ones count with their sequence).
    static std::size_t Count();

    // Advances every tween: by `deltaTime`, or `unscaledDeltaTime` for unscaled ones.
    static void Step(float deltaTime, float unscaledDeltaTime);
    static void Step(float deltaTime) { Step(deltaTime, deltaTime); }
    // The frame's step, from the frame clock.
    static void Update();
    // Hooks Update into the Tweens phase of the frame loop. Making a tween does this too; calling it
    // again re-hooks (after App::Reset cleared the phases).
    static void Install();

    // Drops every tween without callbacks and unhooks from the frame loop.
    static void Reset();
};

}  // namespace shark
