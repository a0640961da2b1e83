/*
 * Plays child tweens on one timeline by turning the sequence's position into a local position for
 * each child a move touches. Goto cuts a move into pieces that stay inside one run and mirrors the
 * odd yoyo runs; Move eases both ends of a piece and steps the children. Capture sorts the
 * children before the first move, and Move relies on that order in both directions. Callbacks may
 * move or end the sequence, so each step checks its version and gives up once Halted says so.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

namespace shark::detail {

namespace {
// Enough for the sequences that run at one time; more ended ones just free their lists.
constexpr std::size_t MaxSpareChildLists = 64;
}  // namespace

std::vector<std::vector<SequenceCore::Child>>& SequenceCore::SpareChildLists() {
    // Never destroyed: a sequence freed during the process's exit still finds it.
    static auto* lists = [] {
        auto* made = new std::vector<std::vector<Child>>();
        // With the full capacity reserved, the push_back in the destructor never has to allocate.
        made->reserve(MaxSpareChildLists);
        return made;
    }();
    return *lists;
}

SequenceCore::SequenceCore() {
    Easing = Ease::Linear;
    std::vector<std::vector<Child>>& spare = SpareChildLists();
    if (!spare.empty()) {
        _children = std::move(spare.back());
        spare.pop_back();
    }
}

SequenceCore::~SequenceCore() {
    std::vector<std::vector<Child>>& spare = SpareChildLists();
    if (_children.capacity() == 0 || spare.size() >= MaxSpareChildLists) return;
    // Drops the pointers but keeps the capacity; the children themselves are not freed here.
    _children.clear();
    spare.push_back(std::move(_children));
}

// The delay becomes part of the start time: placed at 2 with a delay of 0.5, a one-second child
// with two loops gets Start 2.5 and Length 2, and the sequence lasts at least 4.5. Loops has to be
// limited before FullDuration is asked, as that is infinite for a negative count.
void SequenceCore::Insert(double at, TweenCore* child, bool joinable) {
    child->Parent = this;
    // A nested endless loop would never let the sequence end.
    if (child->Loops < 0) child->Loops = 1;
    at = std::max(0.0, at + child->Delay);
    child->Delay = 0.0f;
    child->DelayElapsed = 0.0;
    const double length = child->FullDuration();
    _children.push_back({child, at, length});
    Duration = std::max(Duration, static_cast<float>(at + length));
    if (joinable) _lastInsert = at;
}

void SequenceCore::ShiftAll(double by) {
    for (Child& c : _children) c.Start += by;
    _lastInsert += by;
    Duration += static_cast<float>(by);
}

// The old end counts as the last placement: with a length of 3 extended by 1, Join places at 3 and
// Append at 4.
void SequenceCore::Extend(double by) {
    _lastInsert = Duration;
    Duration += static_cast<float>(by);
}

void SequenceCore::Capture() {
    // By start time, children that start together in the order they were placed. An insertion sort:
    // the list is short and mostly in order already, and std::stable_sort would take a buffer from the
    // heap.
    for (std::size_t i = 1; i < _children.size(); ++i) {
        const Child moving = _children[i];
        std::size_t j = i;
        // The strict comparison keeps equal starts in placement order.
        for (; j > 0 && moving.Start < _children[j - 1].Start; --j) _children[j] = _children[j - 1];
        _children[j] = moving;
    }
}

bool SequenceCore::HasTarget(const void* target) const {
    if (TweenCore::HasTarget(target)) return true;
    return std::any_of(_children.begin(), _children.end(),
                       [target](const Child& c) { return c.Tween->HasTarget(target); });
}

bool SequenceCore::Contains(const TweenCore* tween) const {
    if (tween == this) return true;
    for (const Child& c : _children) {
        if (c.Tween == tween) return true;
        if (c.Tween->IsSequence() && static_cast<const SequenceCore*>(c.Tween)->Contains(tween)) return true;
    }
    return false;
}

void SequenceCore::MarkDead() {
    Dead = true;
    for (Child& c : _children) c.Tween->MarkDead();
}

double SequenceCore::Eased(double t) const {
    if (Easing == Ease::Linear || Duration <= 0.0f) return t;
    return EaseValue(Easing, static_cast<float>(t / Duration), Overshoot) * static_cast<double>(Duration);
}

bool SequenceCore::Move(double a, double b, bool inclusive, bool callbacks, std::uint32_t version) {
    a = Eased(a);
    b = Eased(b);
    const auto usable = [](TweenCore* t) {
        if (t->Silenced) return false;
        if (!t->TargetAlive()) {
            // Remembered for good, so the target is not asked about again.
            t->Silenced = true;
            return false;
        }
        return true;
    };
    if (b >= a) {
        for (const Child& c : _children) {
            const double end = c.Start + c.Length;
            // A child that ends exactly at a was finished by the move before and is skipped: a
            // callback at 2 is raised by a move from 1 to 2, not again from 2 to 3. Only
            // `inclusive` lets one at the very start of a run through.
            if (c.Start > b || !(end > a || (inclusive && end >= a))) continue;
            if (!usable(c.Tween)) continue;
            c.Tween->Goto(std::clamp(b - c.Start, 0.0, c.Length), callbacks);
            if (Halted(version)) return false;
        }
    } else {
        // Latest first, so when several children write the same value, the earliest one writes
        // last and its start value remains.
        for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
            const Child& c = *it;
            const double end = c.Start + c.Length;
            if (end < b || !(c.Start < a || (inclusive && c.Start <= a))) continue;
            if (!usable(c.Tween)) continue;
            const double local = b - c.Start;
            if (local <= 0.0) {
                // Besides writing the start value, this clears the child's end mark, so its
                // OnComplete can be raised on the next forward run.
                c.Tween->Rewind();
            } else {
                c.Tween->Goto(std::min(local, c.Length), false);
            }
            if (Halted(version)) return false;
        }
    }
    return true;
}

bool SequenceCore::Goto(double to, bool callbacks) {
    const std::uint32_t version = ++_version;
    const double full = FullDuration();
    to = std::clamp(to, 0.0, full);
    if (full - to < EndSnap) to = full;
    // Read before StartOnce sets _started; it makes the first move inclusive, so that children
    // ending at 0 are reached.
    const bool first = !_started;
    if (!StartOnce(callbacks, version)) return false;

    const double from = first ? 0.0 : _position;
    _position = to;

    if (Duration <= 0.0f) {
        // All the time there is lies at 0, so _atEnd is what keeps later steps from playing the
        // children again.
        if (!_atEnd && !Move(0.0, 0.0, true, callbacks, version)) return false;
    } else if (to < from) {
        // Only a restart or an explicit seek goes back: rewind, then play forward silently.
        Rewind();
        // Rewind has zeroed the position and taken a new version; both are put back so that this
        // call does not count as halted.
        _position = to;
        _version = version;
        if (to > 0.0 && !Move(0.0, to, true, false, version)) return false;
    } else {
        const double d = Duration;
        // With a Duration of 2, 0.5 seconds into the second yoyo run is sequence time 1.5.
        const auto timeIn = [&](int loop, double local) {
            return Loop == LoopType::Yoyo && loop % 2 == 1 ? d - local : local;
        };
        const auto localOf = [&](double p, int loop) { return std::clamp(p - loop * d, 0.0, d); };
        const int fromLoop = LoopAt(from);
        const int toLoop = LoopAt(to);
        if (toLoop == fromLoop) {
            if (!Move(timeIn(fromLoop, localOf(from, fromLoop)), timeIn(toLoop, localOf(to, toLoop)), first,
                      callbacks, version)) {
                return false;
            }
        } else {
            // Finishes the run that was under way before any later run is played.
            if (!Move(timeIn(fromLoop, localOf(from, fromLoop)), timeIn(fromLoop, d), first, callbacks,
                      version)) {
                return false;
            }
            if (callbacks && !Raise(OnStepComplete, version)) return false;
            // Bounds the work of a very long step: runs further back than MaxLoopCallbacksPerStep
            // before the last are passed over, callbacks included.
            const int firstLoop = std::max(fromLoop + 1, toLoop - MaxLoopCallbacksPerStep);
            for (int loop = firstLoop; loop <= toLoop; ++loop) {
                // A yoyo run starts where the previous one ended; a restart run starts over.
                if (Loop == LoopType::Restart && !Move(d, 0.0, true, false, version)) return false;
                const double end = loop == toLoop ? localOf(to, loop) : d;
                if (!Move(timeIn(loop, 0.0), timeIn(loop, end), true, callbacks, version)) return false;
                if (loop < toLoop && callbacks && !Raise(OnStepComplete, version)) return false;
            }
        }
    }

    if (to < full) _atEnd = false;
    if (!callbacks) {
        // A silent arrival is marked too, so a later step at the end does not raise OnComplete
        // late.
        if (to >= full) _atEnd = true;
        return true;
    }
    if (!Raise(OnUpdate, version)) return false;
    if (to >= full && !_atEnd) {
        _atEnd = true;
        // The last run is reported here, because the loop above reports only runs before toLoop.
        if (!Raise(OnStepComplete, version)) return false;
        if (!Raise(OnComplete, version)) return false;
    }
    return true;
}

void SequenceCore::Rewind() {
    const std::uint32_t version = ++_version;
    if (_started && Duration > 0.0f) {
        Move(Duration, 0.0, true, false, version);
    } else if (_started) {
        for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
            if (!it->Tween->Silenced && it->Tween->TargetAlive()) it->Tween->Rewind();
        }
    }
    _position = 0.0;
    _atEnd = false;
}

}  // namespace shark::detail
