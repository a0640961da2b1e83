#pragma once
// Inside of the tween service: a sequence is a timeline of nested tweens and callbacks placed at fixed
// times. Moving the sequence moves every child whose span the move touches, in the order of their start
// times (backwards in reverse order), so a child that starts where an earlier one ends reads the value
// the earlier one left behind.
//
// Callbacks of the children, and callbacks placed with InsertCallback, are raised on forward moves only;
// the backward half of a yoyo run and rewinds write values silently. A child whose target is gone is
// skipped from then on; the sequence itself carries on (its own target decides its life).

#include <vector>

#include "platform/tween/TweenCore.h"

namespace shark::detail {

class SequenceCore : public TweenCore {
public:
    SequenceCore();
    ~SequenceCore() override;

    // Places a child at `at` seconds (its own delay is added). The caller checked that it may be nested.
    // `joinable`: the next Join starts together with this child.
    void Insert(double at, TweenCore* child, bool joinable = true);
    // Start of the last child placed: where Join places the next one.
    double LastInsert() const { return _lastInsert; }
    // Every child moves `by` seconds later.
    void ShiftAll(double by);
    // Longer by `by` seconds of nothing at the end.
    void Extend(double by);
    bool Empty() const { return _children.empty(); }

    bool Goto(double to, bool callbacks) override;
    void Rewind() override;
    bool HasTarget(const void* target) const override;
    void MarkDead() override;
    bool IsSequence() const override { return true; }
    // True when `tween` is this sequence or nested anywhere inside it.
    bool Contains(const TweenCore* tween) const;

protected:
    void Capture() override;

private:
    struct Child {
        TweenCore* Tween;
        double Start;
        double Length;
    };
    // Child lists of ended sequences, kept with their capacity for the next sequences.
    static std::vector<std::vector<Child>>& SpareChildLists();

    // Moves the children from sequence time a to b inside one run. `inclusive`: a child touching a
    // (a callback placed exactly there) counts as crossed, which is what the first move of a run needs.
    bool Move(double a, double b, bool inclusive, bool callbacks, std::uint32_t version);
    double Eased(double t) const;

    std::vector<Child> _children;
    double _lastInsert = 0.0;
};

}  // namespace shark::detail
