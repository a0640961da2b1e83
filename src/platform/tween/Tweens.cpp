/*
 * Makes tweens and steps them from the frame loop. Each factory builds a core and hands it to
 * AddTween, which hooks Update into the Tweens phase if it is not there yet; Step, Kill and
 * KillAll then walk the top-level tweens through ForEachRoot. That walk holds a BusyScope, so
 * callbacks may make or end tweens while it runs, and the dead are freed when the outermost scope
 * closes. Reset drops all tweens without raising OnKill.
 */
#include "platform/tween/Tweens.h"

#include "platform/App.h"
#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/ShakeTween.h"
#include "platform/tween/TweenRegistry.h"
#include "platform/tween/TweenStore.h"
#include "platform/tween/ValueTween.h"

namespace shark {

namespace {
Statics::Registrar reg("Tweens", &Tweens::Reset);

using detail::Store;
using detail::TweenCore;

// Calls fn for each live top-level tween that existed when the walk began; fn may make or end tweens.
template <typename Fn>
void ForEachRoot(Fn&& fn) {
    detail::BusyScope busy;
    auto& roots = Store().Roots;
    // Fixed before the walk: a tween that a callback makes is appended past count and waits for
    // the next walk. Indexing is needed because that append can move the vector's storage, while
    // the BusyScope keeps Collect from shortening it.
    const std::size_t count = roots.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* t = roots[i];
        if (!t->Dead && !t->Parent) fn(t);
    }
}
}  // namespace

void detail::TweenStore::Hook() {
    // Removes the old handler first, so hooking twice does not leave two handlers in the phase.
    Unhook();
    Handler = App::Phase(FramePhase::Tweens).Add([] { Tweens::Update(); });
    Hooked = true;
}

void detail::TweenStore::Unhook() {
    if (Handler != 0) App::Phase(FramePhase::Tweens).Remove(Handler);
    Handler = 0;
    Hooked = false;
}

template <TweenValueType T>
Tween Tweens::To(std::type_identity_t<TweenGetter<T>> get, std::type_identity_t<TweenSetter<T>> set, T end,
                 float duration) {
    auto core = std::make_unique<detail::ValueTween<T>>(std::move(get), std::move(set), end);
    core->Duration = std::max(0.0f, duration);
    return Tween(detail::AddTween(std::move(core)));
}

// The template's body is only in this source file, so other code can link against these six types
// alone.
template Tween Tweens::To<float>(TweenGetter<float>, TweenSetter<float>, float, float);
template Tween Tweens::To<int>(TweenGetter<int>, TweenSetter<int>, int, float);
template Tween Tweens::To<glm::vec2>(TweenGetter<glm::vec2>, TweenSetter<glm::vec2>, glm::vec2, float);
template Tween Tweens::To<glm::vec3>(TweenGetter<glm::vec3>, TweenSetter<glm::vec3>, glm::vec3, float);
template Tween Tweens::To<glm::vec4>(TweenGetter<glm::vec4>, TweenSetter<glm::vec4>, glm::vec4, float);
template Tween Tweens::To<glm::quat>(TweenGetter<glm::quat>, TweenSetter<glm::quat>, glm::quat, float);

Tween Tweens::Shake(TweenGetter<glm::vec3> get, TweenSetter<glm::vec3> set, float duration,
                    glm::vec3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    return Tween(detail::AddTween(std::make_unique<detail::ShakeTween>(
        std::move(get), std::move(set), duration, strength, vibrato, randomness, snapping, fadeOut)));
}

Tween Tweens::Jump(TweenGetter<glm::vec3> get, TweenSetter<glm::vec3> set, glm::vec3 end, float power,
                   int jumps, float duration) {
    auto core = std::make_unique<detail::JumpTween>(std::move(get), std::move(set), end, power, jumps);
    core->Duration = std::max(0.0f, duration);
    return Tween(detail::AddTween(std::move(core)));
}

Tween Tweens::DelayedCall(float delay, TweenFunction<void()> callback) {
    // A bare core has a Duration of 0 and writes nothing, so its end comes as soon as the delay is
    // over. Even with a delay of 0 the callback waits for a step and does not run inside this
    // call.
    auto core = std::make_unique<TweenCore>();
    core->Delay = std::max(0.0f, delay);
    core->OnComplete = std::move(callback);
    return Tween(detail::AddTween(std::move(core)));
}

Sequence Tweens::NewSequence() {
    return Sequence(detail::AddTween(std::make_unique<detail::SequenceCore>()));
}

int Tweens::Kill(const void* target, bool complete) {
    if (target == nullptr) return 0;
    int ended = 0;
    ForEachRoot([&](TweenCore* t) {
        if (!t->HasTarget(target)) return;
        // Counts top-level tweens: a sequence that matches through a nested tween is ended whole
        // and counts as one.
        ++ended;
        if (complete) {
            detail::CompleteTween(t);
        } else {
            detail::EndTween(t, true);
        }
    });
    return ended;
}

int Tweens::KillAll(bool complete) {
    int ended = 0;
    ForEachRoot([&](TweenCore* t) {
        ++ended;
        if (complete) {
            detail::CompleteTween(t);
        } else {
            detail::EndTween(t, true);
        }
    });
    return ended;
}

bool Tweens::IsTweening(const void* target) {
    if (target == nullptr) return false;
    for (const TweenCore* t : Store().Roots) {
        // Paused tweens count too; one whose target is gone does not, even before a step has ended
        // it.
        if (!t->Dead && !t->Parent && t->HasTarget(target) && t->TargetAlive()) return true;
    }
    return false;
}

std::size_t Tweens::Count() {
    std::size_t n = 0;
    for (const TweenCore* t : Store().Roots) {
        if (!t->Dead && !t->Parent) ++n;
    }
    return n;
}

void Tweens::Step(float deltaTime, float unscaledDeltaTime) {
    auto& store = Store();
    // A callback that steps the service again would play its tweens twice in one frame.
    if (store.Stepping) return;
    store.Stepping = true;
    ForEachRoot([&](TweenCore* t) { detail::AdvanceTween(t, t->Unscaled ? unscaledDeltaTime : deltaTime); });
    store.Stepping = false;
}

void Tweens::Update() {
    Step(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void Tweens::Install() {
    Store().Hook();
}

void Tweens::Reset() {
    auto& store = Store();
    // Clears Hooked as well, so the next AddTween hooks the service in again.
    store.Unhook();
    // Marks directly instead of going through EndTween, which would raise OnKill.
    for (TweenCore* t : store.Roots) t->MarkDead();
    store.Garbage = true;
    // From inside a callback the walk over the tweens is still going on; the outermost call frees them.
    if (store.Busy == 0) store.Collect();
}

}  // namespace shark
