#pragma once
// Handle of one running tween (or sequence). Handles are small values: copy them, keep them, drop them.
// A handle reads as dead once its tween has finished or was killed, and then every operation on it does
// nothing, so a component can keep the handle of its last animation and kill it without checking first.
//
// The setters return the handle, so a tween reads as one line:
//     Tweens::To(get, set, 1.2f, 2.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetTarget(this);
// Timing (duration, delay, loops) is fixed once the tween has made its first step or was placed in a
// sequence; later timing changes are ignored. A tween nested in a sequence is played by the sequence:
// Pause, Play, Restart, Complete and Kill on its own handle do nothing (use the sequence's).

#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"

namespace shark {

namespace detail {
// The tween behind a handle, or null when it is finished, killed or never was.
TweenCore* Find(TweenId id);
}  // namespace detail

template <typename Self>
class TweenOps {
public:
    Self& SetEase(Ease ease, float overshoot = DefaultBackOvershoot);
    Self& SetDelay(float seconds);
    // loops: how many runs; -1 runs until killed. 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: advance with real frame time, unaffected by Time::TimeScale.
    Self& SetUpdate(bool unscaled);
    // End value taken relative to the start value.
    Self& SetRelative(bool relative = true);
    // Key for Tweens::Kill(target); usually the object being animated.
    Self& SetTarget(const void* target);
    // Liveness check, asked before every step: once it says false the tween ends silently (no more
    // writes, no callbacks), which is how a tween of a destroyed object goes away.
    Self& SetLink(TweenFunction<bool()> alive);

    // After any delay, before the first write.
    Self& OnStart(TweenFunction<void()> callback);
    // After every write.
    Self& OnUpdate(TweenFunction<void()> callback);
    // At the end of every run (loop), the last one included.
    Self& OnStepComplete(TweenFunction<void()> callback);
    // When the last run ends.
    Self& OnComplete(TweenFunction<void()> callback);
    // When the tween ends for any reason except a vanished target: completed or killed.
    Self& OnKill(TweenFunction<void()> callback);

    void Pause() const;
    void Play() const;
    // From the start again, with its delay; the start values are written at once.
    void Restart() const;
    // Jumps to the end (an endless loop: to the end of the current run) and finishes with callbacks.
    void Complete() const;
    // Ends it at once; with complete = true it first jumps to its end as Complete() does.
    void Kill(bool complete = false) const;

    bool IsAlive() const { return detail::Find(_id) != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    bool IsPlaying() const;
    // Seconds played since the delay ended (all loops); 0 for a dead handle.
    float Elapsed() const;
    // Length of one run; 0 for a dead handle.
    float Duration() const;
    TweenId Id() const { return _id; }

protected:
    TweenOps() = default;
    explicit TweenOps(TweenId id) : _id(id) {}
    Self& Me() { return static_cast<Self&>(*this); }

    TweenId _id;
};

class Tween : public TweenOps<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenOps(id) {}

    // Plays from `from` to the value the target has now (relative: now + from). The value jumps to
    // `from` at once. Only before the first step; T must be the tween's value type.
    template <typename T>
    Tween& From(T from);
};

extern template class TweenOps<Tween>;

}  // namespace shark
