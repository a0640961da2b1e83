/*
 * Keeps the tweens in a table of slots and runs the operations on them: advance, complete, restart
 * and end. Ending a tween only marks it dead and sets Garbage; Collect frees the slot once the
 * last BusyScope on the stack closes. Freeing raises the slot's generation, so a handle made
 * earlier no longer matches in Find, and the slot's index goes back to Free for AddTween to use.
 */
#include "platform/tween/TweenRegistry.h"

#include <cmath>
#include <vector>

#include "platform/tween/TweenStore.h"

namespace shark::detail {

TweenStore& Store() {
    static TweenStore store;
    return store;
}

TweenCore* Find(TweenId id) {
    TweenStore& s = Store();
    if (id.Generation == 0 || id.Index >= s.Slots.size()) return nullptr;
    TweenStore::Slot& slot = s.Slots[id.Index];
    if (slot.Generation != id.Generation || !slot.Core || slot.Core->Dead) return nullptr;
    return slot.Core.get();
}

TweenId AddTween(std::unique_ptr<TweenCore> core) {
    TweenStore& s = Store();
    if (!s.Hooked) s.Hook();
    std::uint32_t index = 0;
    if (!s.Free.empty()) {
        index = s.Free.back();
        s.Free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.Slots.size());
        s.Slots.emplace_back();
    }
    TweenStore::Slot& slot = s.Slots[index];
    core->Id = {index, slot.Generation};
    s.Roots.push_back(core.get());
    slot.Core = std::move(core);
    return slot.Core->Id;
}

void TweenStore::Collect() {
    // The list first: it points into the slots about to be freed.
    std::erase_if(Roots, [](const TweenCore* t) { return t->Dead || t->Parent != nullptr; });
    for (std::uint32_t i = 0; i < Slots.size(); ++i) {
        Slot& slot = Slots[i];
        if (!slot.Core || !slot.Core->Dead) continue;
        slot.Core.reset();
        // 0 stands for no tween, so a generation that wraps round starts again at 1.
        if (++slot.Generation == 0) slot.Generation = 1;
        Free.push_back(i);
    }
    Garbage = false;
}

BusyScope::BusyScope() {
    ++Store().Busy;
}

BusyScope::~BusyScope() {
    TweenStore& s = Store();
    if (--s.Busy == 0 && s.Garbage) s.Collect();
}

namespace {
void Silence(TweenCore* tween) {
    tween->MarkDead();
    Store().Garbage = true;
}

// A finished top-level tween ends itself; a callback that restarted it during the move keeps it.
void EndIfFinished(TweenCore* tween) {
    if (!tween->Dead && tween->AtEnd()) EndTween(tween, true);
}
}  // namespace

void EndTween(TweenCore* tween, bool callbacks) {
    if (tween->Dead) return;
    BusyScope busy;
    // The callbacks of a tween whose target is gone would reach into that target.
    if (!tween->TargetAlive()) callbacks = false;
    tween->MarkDead();
    Store().Garbage = true;
    if (callbacks && tween->OnKill) {
        // Runs from a local, and as the tween is already marked dead, a kill from inside the
        // callback returns at the top.
        TweenFunction<void()> fn = std::move(tween->OnKill);
        fn();
    }
}

// Opens no BusyScope of its own: the caller must hold one, since the tween is read again after
// Goto, whose callbacks may have killed it.
void AdvanceTween(TweenCore* tween, double deltaTime) {
    if (tween->Dead || tween->Parent || !tween->Playing) return;
    if (!tween->TargetAlive()) {
        Silence(tween);
        return;
    }
    if (tween->DelayElapsed < tween->Delay) {
        tween->DelayElapsed += deltaTime;
        if (tween->DelayElapsed < tween->Delay) return;
        // What the step has left after the delay goes into the timeline: with a Delay of 0.5, 0.48
        // elapsed and a step of 0.05, the tween moves on by 0.03.
        deltaTime = tween->DelayElapsed - tween->Delay;
    }
    tween->Goto(tween->Position() + deltaTime, true);
    EndIfFinished(tween);
}

void CompleteTween(TweenCore* tween) {
    if (tween->Dead || tween->Parent) return;
    BusyScope busy;
    if (!tween->TargetAlive()) {
        Silence(tween);
        return;
    }
    if (tween->Loops < 0) {
        // An endless loop ends where its current run ends.
        const double run = tween->Duration > 0.0f ? std::floor(tween->Position() / tween->Duration) : 0.0;
        // With a Duration of 2 and a position of 5, two runs are done, so Loops becomes 3 and the
        // end lies at 6.
        tween->Loops = static_cast<int>(run) + 1;
    }
    tween->DelayElapsed = tween->Delay;
    tween->Goto(tween->FullDuration(), true);
    EndIfFinished(tween);
}

void RestartTween(TweenCore* tween) {
    if (tween->Dead || tween->Parent) return;
    BusyScope busy;
    if (!tween->TargetAlive()) {
        Silence(tween);
        return;
    }
    tween->DelayElapsed = 0.0;
    tween->Rewind();
    tween->Playing = true;
}

}  // namespace shark::detail
