#pragma once
// Inside of the tween service; game code uses Tween, Sequence and Tweens instead.
//
// A TweenCore is one timeline: an optional delay, then Loops runs of Duration seconds. Its position
// (seconds after the delay) only moves through Goto, which writes the value for that position and raises
// the callbacks that the move crosses. Value tweens, shakes and jumps differ only in how they write
// (Capture, Render); sequences move their children instead.
//
// Callbacks may do anything to any tween, this one included. Every move therefore counts its version:
// after each callback Goto checks whether the tween was killed or moved by someone else, and if so stops
// at once, because the callback's move has already put everything where it belongs.

#include <cstddef>
#include <cstdint>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenFunction.h"

namespace shark {

enum class LoopType {
    Restart,  // every run goes from the start value to the end value
    Yoyo,     // every second run goes back from the end value to the start value
};

struct TweenId {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;  // 0: no tween
};

namespace detail {

class SequenceCore;

class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Tweens come and go all through play (each bite makes five); the memory of ended ones is kept for
    // the next ones, so a warm game makes its tweens without the heap. Main thread only, as tweens are.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    // Set up before the first step; a started or nested tween keeps its timing.
    float Duration = 0.0f;
    float Delay = 0.0f;
    int Loops = 1;  // -1: endless
    LoopType Loop = LoopType::Restart;
    Ease Easing = Ease::OutQuad;
    float Overshoot = DefaultBackOvershoot;
    bool Unscaled = false;
    bool Relative = false;

    const void* Target = nullptr;
    TweenFunction<bool()> Alive;  // empty: always alive

    TweenFunction<void()> OnStart, OnUpdate, OnStepComplete, OnComplete, OnKill;

    TweenId Id;
    SequenceCore* Parent = nullptr;  // set while nested in a sequence
    bool Playing = true;
    bool Dead = false;
    bool Silenced = false;  // nested tween whose target went away: skipped for good

    bool Started() const { return _started; }
    double Position() const { return _position; }
    double DelayElapsed = 0.0;

    // Total length of the timeline after the delay: infinite for endless loops.
    double FullDuration() const;

    // Moves to `to` (clamped into the timeline). Returns false when a callback killed or moved this tween,
    // in which case the caller must not touch it any further in this move.
    virtual bool Goto(double to, bool callbacks);
    // Back to position 0 with the start values written and no callbacks.
    virtual void Rewind();
    // True when the target key is this one or, for a sequence, when a nested tween has it.
    virtual bool HasTarget(const void* target) const { return Target != nullptr && Target == target; }
    // Marks this tween (and what it contains) dead.
    virtual void MarkDead() { Dead = true; }
    virtual bool IsSequence() const { return false; }

    // False when the liveness check says the target is gone.
    bool TargetAlive() const { return !Alive || Alive(); }

    bool AtEnd() const { return _atEnd; }
    void ClearAtEnd() { _atEnd = false; }
    std::uint32_t Version() const { return _version; }
    void BumpVersion() { ++_version; }

protected:
    // First move: read the start values from the getter. Called once.
    virtual void Capture() {}
    // Writes the value for eased progress `eased` (raw linear progress `linear`, both in loop time).
    virtual void Render(float eased, float linear) {
        (void)eased;
        (void)linear;
    }
    // Raises a callback; false when the callback killed or moved this tween.
    bool Raise(TweenFunction<void()>& callback, std::uint32_t version);
    // Loop index and the progress inside that loop at a position.
    int LoopAt(double position) const;
    bool Halted(std::uint32_t version) const { return Dead || _version != version; }
    // Runs once before the first move; returns false when OnStart halted the tween.
    bool StartOnce(bool callbacks, std::uint32_t version);

    double _position = 0.0;
    bool _started = false;
    bool _captured = false;
    bool _atEnd = false;
    std::uint32_t _version = 0;
};

// Raising the most callbacks that one step may raise for the loops it crosses; a tiny endless loop
// stepped by a huge delta would otherwise stall the frame.
inline constexpr int MaxLoopCallbacksPerStep = 100;

// Tweens closer than this to their end are at their end: a second of float frame deltas summed up
// misses 1.0 by a few ulps, and a tween should not need one more frame for that.
inline constexpr double EndSnap = 1e-5;

}  // namespace detail
}  // namespace shark
