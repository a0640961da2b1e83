/*
 * Base behaviour of a tween: memory from free lists, and the step from a playback position to a
 * written value and its callbacks. Goto captures the start on first use, renders, then raises
 * OnUpdate, OnStepComplete and OnComplete in that order. Any callback may move or end the tween,
 * so Goto takes a new version on entry and stops when Halted reports that it no longer holds.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace shark::detail {

namespace {
// Free blocks by size, in steps of BlockStep bytes; larger tweens (none so far) use the heap directly.
constexpr std::size_t BlockStep = 64;
constexpr std::size_t PooledSizes = 32;

struct FreeBlock {
    FreeBlock* Next;
};

// The lists have no lock, so tweens have to be made and freed on one thread.
FreeBlock*& FreeList(std::size_t bucket) {
    // Never destroyed: a tween freed during the process's exit still finds its list.
    static FreeBlock** lists = new FreeBlock* [PooledSizes] {};
    return lists[bucket];
}

std::size_t BucketOf(std::size_t size) {
    // Sizes 1 to 64 share bucket 0 and 65 starts bucket 1.
    return (std::max<std::size_t>(size, 1) - 1) / BlockStep;
}
}  // namespace

void* TweenCore::operator new(std::size_t size) {
    const std::size_t bucket = BucketOf(size);
    if (bucket >= PooledSizes) return ::operator new(size);
    FreeBlock*& head = FreeList(bucket);
    if (FreeBlock* block = head) {
        head = block->Next;
        return block;
    }
    // Allocates the bucket's full size, 128 bytes for a tween of 100, so the block fits any later
    // tween of that bucket.
    return ::operator new((bucket + 1) * BlockStep);
}

void TweenCore::operator delete(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    const std::size_t bucket = BucketOf(size);
    if (bucket >= PooledSizes) {
        ::operator delete(memory);
        return;
    }
    FreeBlock*& head = FreeList(bucket);
    // The link is written into the freed memory itself, so keeping a block costs nothing extra.
    head = ::new (memory) FreeBlock{head};
}

double TweenCore::FullDuration() const {
    if (Duration <= 0.0f) return 0.0;
    if (Loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(Duration) * std::max(1, Loops);
}

int TweenCore::LoopAt(double position) const {
    if (Duration <= 0.0f) return 0;
    const double full = FullDuration();
    // The exact end belongs to the last run: with three loops of 2 seconds, 6 gives run 2, not 3.
    if (position >= full) return std::max(1, Loops) - 1;
    return static_cast<int>(std::floor(position / Duration));
}

bool TweenCore::Raise(TweenFunction<void()>& callback, std::uint32_t version) {
    if (!callback) return !Halted(version);
    // Moved out while it runs: the callback may replace itself, or the tween's callbacks, safely.
    TweenFunction<void()> fn = std::move(callback);
    fn();
    // Put back only when the callback has not set a new one meanwhile.
    if (!callback) callback = std::move(fn);
    return !Halted(version);
}

bool TweenCore::StartOnce(bool callbacks, std::uint32_t version) {
    if (_started) return true;
    // Set before Capture and OnStart run, so a Goto made from inside them does not start the tween
    // twice.
    _started = true;
    if (!_captured) {
        _captured = true;
        Capture();
    }
    return callbacks ? Raise(OnStart, version) : true;
}

bool TweenCore::Goto(double to, bool callbacks) {
    const std::uint32_t version = ++_version;
    const double full = FullDuration();
    to = std::clamp(to, 0.0, full);
    if (full - to < EndSnap) to = full;
    if (!StartOnce(callbacks, version)) return false;

    const double from = _position;
    _position = to;

    float linear = 1.0f;
    int loop = 0;
    if (Duration > 0.0f) {
        loop = LoopAt(to);
        linear =
            to >= full ? 1.0f : static_cast<float>((to - static_cast<double>(loop) * Duration) / Duration);
    }
    // Mirrored before easing, so the way back retraces the same curve.
    if (Loop == LoopType::Yoyo && loop % 2 == 1) linear = 1.0f - linear;
    Render(EaseValue(Easing, linear, Overshoot), linear);
    if (Halted(version)) return false;
    if (to < full) _atEnd = false;
    if (!callbacks) {
        if (to >= full) _atEnd = true;
        return true;
    }
    if (!Raise(OnUpdate, version)) return false;

    // Each run that ended during this move, the last one included.
    int ended = 0;
    if (Duration > 0.0f) {
        const auto completed = [&](double p) {
            return p >= full ? std::max(1, Loops) : static_cast<int>(std::floor(p / Duration));
        };
        // With three loops of 2 seconds, a move from 1 to 5 ends two runs; a very long step is cut
        // to the limit.
        ended = std::min(completed(to) - completed(from), MaxLoopCallbacksPerStep);
    } else if (!_atEnd) {
        ended = 1;
    }
    for (int i = 0; i < ended; ++i) {
        if (!Raise(OnStepComplete, version)) return false;
    }
    if (to >= full && !_atEnd) {
        // Set before the callback, so a move to the end made from inside it does not raise
        // OnComplete again.
        _atEnd = true;
        if (!Raise(OnComplete, version)) return false;
    }
    return true;
}

void TweenCore::Rewind() {
    ++_version;
    _position = 0.0;
    _atEnd = false;
    // Before the first start no start value has been captured, so there is nothing to write back.
    if (_started) Render(0.0f, 0.0f);
}

}  // namespace shark::detail
