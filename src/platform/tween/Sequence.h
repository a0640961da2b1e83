#pragma once
// Handle of a sequence: tweens and callbacks laid out on one timeline and played as one tween.
//
//     auto s = Tweens::NewSequence();
//     s.Append(fadeOut).Append(fadeIn.OnStart(show)).AppendCallback(done);
//
// A tween can be placed in one sequence only, only before it has made its first step, and never inside
// itself. Placing is only possible until the sequence's first step; later placements are ignored. The
// placed tween's delay becomes a gap before it, and an endless loop inside a sequence runs once.
// Sequences nest: a sequence can be placed in another one.
//
// The links (SetLink) of the placed tweens only silence those tweens; when the sequence's own callbacks
// touch an object, give the sequence that object's link too.

#include "platform/tween/Tween.h"

namespace shark {

class Sequence : public TweenOps<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenOps(id) {}
    operator Tween() const { return Tween(_id); }

    // At the current end.
    Sequence& Append(Tween tween);
    // At the start of the previously placed tween, so both run together.
    Sequence& Join(Tween tween);
    // At `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, Tween tween);
    // Empty time at the end / before everything.
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    // A callback at the current end / at a given time. Raised on forward play only.
    Sequence& AppendCallback(TweenFunction<void()> callback);
    Sequence& InsertCallback(float seconds, TweenFunction<void()> callback);
};

extern template class TweenOps<Sequence>;

}  // namespace shark
