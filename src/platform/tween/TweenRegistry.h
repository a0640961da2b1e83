#pragma once
// Inside of the tween service: where the tweens live. Every tween sits in a slot of a table; a handle is
// the slot index plus the slot's generation, so a handle to a freed (and maybe reused) slot reads dead.
//
// Tweens are never freed while tween code is on the stack: a callback may kill the tween that is
// raising it, or all of them. Killing only marks; the dead are freed when the outermost call into the
// service returns.

#include <memory>

#include "platform/tween/TweenCore.h"

namespace shark::detail {

// Stores a new top-level tween and hooks the service into the frame loop when it is not yet.
TweenId AddTween(std::unique_ptr<TweenCore> core);

// Keeps the dead from being freed while it lives; the outermost one frees them.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// Operations on top-level tweens; nested ones are ignored.
void AdvanceTween(TweenCore* tween, double deltaTime);
void CompleteTween(TweenCore* tween);
void RestartTween(TweenCore* tween);
// Ends it; OnKill is raised when `callbacks`.
void EndTween(TweenCore* tween, bool callbacks);

}  // namespace shark::detail
