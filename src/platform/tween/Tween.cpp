/*
 * Carries out the handle operations, each of which finds its tween by id afresh and does nothing
 * when there is none, so no pointer is kept between calls. What may change depends on the state:
 * timing goes through Unlocked, relative mode and From need a tween that has not started, and
 * Pause, Play and Kill turn away one that has a parent. Easing, links and callbacks can be
 * replaced at any time.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/tween/Sequence.h"
#include "platform/tween/TweenRegistry.h"
#include "platform/tween/ValueTween.h"

namespace shark {

namespace {
// Timing may change only before the first step and outside a sequence.
detail::TweenCore* Unlocked(TweenId id) {
    // Insert copies a child's length into the sequence, so a later change of its timing would no
    // longer match the timeline.
    detail::TweenCore* t = detail::Find(id);
    return t && !t->Started() && !t->Parent ? t : nullptr;
}
}  // namespace

template <typename Self>
Self& TweenOps<Self>::SetEase(Ease ease, float overshoot) {
    if (auto* t = detail::Find(_id)) {
        // Goto reads the easing at every step, so a change during play shows at the next write and
        // may make the value jump.
        t->Easing = ease;
        t->Overshoot = overshoot;
    }
    return Me();
}

template <typename Self>
Self& TweenOps<Self>::SetDelay(float seconds) {
    if (auto* t = Unlocked(_id)) t->Delay = std::max(0.0f, seconds);
    return Me();
}

template <typename Self>
Self& TweenOps<Self>::SetLoops(int loops, LoopType type) {
    if (auto* t = Unlocked(_id)) {
        // Any negative count becomes -1 and 0 becomes 1: -5 is endless, 0 plays once.
        t->Loops = loops < 0 ? -1 : std::max(1, loops);
        t->Loop = type;
    }
    return Me();
}

template <typename Self>
Self& TweenOps<Self>::SetUpdate(bool unscaled) {
    if (auto* t = detail::Find(_id)) t->Unscaled = unscaled;
    return Me();
}

template <typename Self>
Self& TweenOps<Self>::SetRelative(bool relative) {
    // Allowed inside a sequence, unlike timing, because it changes the end value and not the
    // length.
    if (auto* t = detail::Find(_id); t && !t->Started()) t->Relative = relative;
    return Me();
}

template <typename Self>
Self& TweenOps<Self>::SetTarget(const void* target) {
    if (auto* t = detail::Find(_id)) t->Target = target;
    return Me();
}

template <typename Self>
Self& TweenOps<Self>::SetLink(TweenFunction<bool()> alive) {
    if (auto* t = detail::Find(_id)) t->Alive = std::move(alive);
    return Me();
}

template <typename Self>
Self& TweenOps<Self>::OnStart(TweenFunction<void()> callback) {
    if (auto* t = detail::Find(_id)) t->OnStart = std::move(callback);
    return Me();
}

template <typename Self>
Self& TweenOps<Self>::OnUpdate(TweenFunction<void()> callback) {
    if (auto* t = detail::Find(_id)) t->OnUpdate = std::move(callback);
    return Me();
}

template <typename Self>
Self& TweenOps<Self>::OnStepComplete(TweenFunction<void()> callback) {
    if (auto* t = detail::Find(_id)) t->OnStepComplete = std::move(callback);
    return Me();
}

template <typename Self>
Self& TweenOps<Self>::OnComplete(TweenFunction<void()> callback) {
    // A callback may replace itself here while it runs, since Raise has moved the running one out
    // of the field.
    if (auto* t = detail::Find(_id)) t->OnComplete = std::move(callback);
    return Me();
}

template <typename Self>
Self& TweenOps<Self>::OnKill(TweenFunction<void()> callback) {
    if (auto* t = detail::Find(_id)) t->OnKill = std::move(callback);
    return Me();
}

template <typename Self>
void TweenOps<Self>::Pause() const {
    // SequenceCore::Move does not look at Playing, so on a nested tween the flag would stop
    // nothing and only change what IsPlaying says.
    if (auto* t = detail::Find(_id); t && !t->Parent) t->Playing = false;
}

template <typename Self>
void TweenOps<Self>::Play() const {
    if (auto* t = detail::Find(_id); t && !t->Parent) t->Playing = true;
}

template <typename Self>
void TweenOps<Self>::Restart() const {
    if (auto* t = detail::Find(_id)) detail::RestartTween(t);
}

template <typename Self>
void TweenOps<Self>::Complete() const {
    if (auto* t = detail::Find(_id)) detail::CompleteTween(t);
}

template <typename Self>
void TweenOps<Self>::Kill(bool complete) const {
    auto* t = detail::Find(_id);
    if (!t || t->Parent) return;
    if (complete) {
        // EndTween is not called on this path; finishing is left to CompleteTween, as in
        // Complete().
        detail::CompleteTween(t);
    } else {
        detail::EndTween(t, true);
    }
}

template <typename Self>
bool TweenOps<Self>::IsPlaying() const {
    const auto* t = detail::Find(_id);
    return t && t->Playing;
}

template <typename Self>
float TweenOps<Self>::Elapsed() const {
    const auto* t = detail::Find(_id);
    return t ? static_cast<float>(t->Position()) : 0.0f;
}

template <typename Self>
float TweenOps<Self>::Duration() const {
    const auto* t = detail::Find(_id);
    // One run only: three loops of 2 seconds report 2.
    return t ? t->Duration : 0.0f;
}

// The header declares these instantiations extern and the bodies are only here, so another handle
// type needs its own line.
template class TweenOps<Tween>;
template class TweenOps<Sequence>;

template <typename T>
Tween& Tween::From(T from) {
    // The cast also checks the type: From(1) deduces int, finds no ValueTween<int> behind a float
    // tween and is ignored, so write From(1.0f).
    if (auto* t = dynamic_cast<detail::ValueTween<T>*>(detail::Find(_id)); t && !t->Started())
        t->SetFrom(from);
    return *this;
}

template Tween& Tween::From<float>(float);
template Tween& Tween::From<int>(int);
template Tween& Tween::From<glm::vec2>(glm::vec2);
template Tween& Tween::From<glm::vec3>(glm::vec3);
template Tween& Tween::From<glm::vec4>(glm::vec4);
template Tween& Tween::From<glm::quat>(glm::quat);

}  // namespace shark
