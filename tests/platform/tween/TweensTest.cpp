/*
 * Checks the service that holds the running tweens: ending them by target or all together,
 * dropping those whose target is gone, surviving callbacks that change the set in the middle of a
 * step, and following the frame loop. Tests start several tweens, advance them, and use the event
 * log for the order of callbacks and the count for what is left. Targets are plain addresses used
 * as keys, while a link is a function asked whether the target still exists. Handles must stay
 * dead after their tween ends, even when its slot is taken again.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/App.h"
#include "platform/Statics.h"

using namespace shark;
using shark::tweentest::TweenFixture;

namespace {
using TweensKill = TweenFixture;
using TweensTargets = TweenFixture;
using TweensCallbacks = TweenFixture;
using TweensService = TweenFixture;
}  // namespace

TEST_F(TweensKill, ByTargetWithAndWithoutCompleting) {
    // The values of these ints do not matter; their addresses are the targets.
    int jaw = 0, other = 0;
    Value a, b, c;
    Linear(a, 10.0f, 1.0f).SetTarget(&jaw).OnComplete(Note("a complete")).OnKill(Note("a kill"));
    Linear(b, 10.0f, 1.0f).SetTarget(&jaw).OnComplete(Note("b complete")).OnKill(Note("b kill"));
    Linear(c, 10.0f, 1.0f).SetTarget(&other);
    Tweens::Step(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(&jaw));

    EXPECT_EQ(Tweens::Kill(&jaw), 2);
    // Killing without completing raises the kill callbacks alone, in the order the tweens were
    // made.
    EXPECT_EQ(Events, (std::vector<std::string>{"a kill", "b kill"}));
    EXPECT_FALSE(Tweens::IsTweening(&jaw));
    EXPECT_EQ(Tweens::Kill(&jaw), 0);
    EXPECT_EQ(Tweens::Kill(nullptr), 0);  // tweens without a target are not "the null target"
    Tweens::Step(0.1f);
    EXPECT_NEAR(a.V, 5.0f, 1e-5f);  // left where they were
    EXPECT_NEAR(c.V, 6.0f, 1e-5f);

    Events.clear();
    // This tween is never stepped. Completing it must still write its end value, and completion is
    // reported before the kill.
    Linear(a, 0.0f, 1.0f).SetTarget(&jaw).OnComplete(Note("a complete")).OnKill(Note("a kill"));
    EXPECT_EQ(Tweens::Kill(&jaw, true), 1);
    EXPECT_EQ(a.V, 0.0f);
    EXPECT_EQ(Events, (std::vector<std::string>{"a complete", "a kill"}));
    EXPECT_TRUE(Tweens::IsTweening(&other));
}

TEST_F(TweensKill, ByTargetEndsTheSequencesThatAnimateIt) {
    int jaw = 0, coin = 0;
    Value z, w;
    Sequence chew = Tweens::NewSequence()
                        .Append(Linear(z, 10.0f, 0.3f).SetTarget(&jaw))
                        .Append(Linear(z, -10.0f, 0.3f).SetTarget(&jaw));
    Sequence other = Tweens::NewSequence().Append(Linear(w, 1.0f, 1.0f).SetTarget(&coin));
    Tweens::Step(0.1f);
    EXPECT_TRUE(Tweens::IsTweening(&jaw));
    // The target is set on the children, yet the whole sequence ends. It counts once, although two
    // of its children animate the jaw.
    EXPECT_EQ(Tweens::Kill(&jaw), 1);
    EXPECT_FALSE(chew.IsAlive());
    EXPECT_TRUE(other.IsAlive());
}

TEST_F(TweensKill, KillAllEndsEverythingOnce) {
    Value a, b;
    int kills = 0;
    Linear(a, 1.0f, 1.0f).OnKill([&] { ++kills; });
    Tweens::NewSequence().Append(Linear(b, 1.0f, 1.0f)).OnKill([&] { ++kills; });
    // Counts the single tween and the sequence, not the child inside it. Neither has been stepped,
    // so the end values come from the completion itself.
    EXPECT_EQ(Tweens::KillAll(true), 2);
    EXPECT_EQ(a.V, 1.0f);
    EXPECT_EQ(b.V, 1.0f);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweensTargets, AGoneTargetEndsSilently) {
    bool alive = true;
    Value v;
    int calls = 0;
    Tween t = Linear(v, 10.0f, 1.0f)
                  .SetLink([&] { return alive; })
                  .OnUpdate([&] { ++calls; })
                  .OnComplete([&] { ++calls; })
                  .OnKill([&] { ++calls; });
    Frames(3);
    // The three callbacks share one counter. Up to here it holds updates alone, so any later
    // change would show a callback raised for the gone target.
    const int updates = calls;
    const int writes = v.Writes;
    alive = false;
    // The link is asked before the tween writes, so this frame ends it with v untouched.
    Frames(1);
    EXPECT_FALSE(t.IsAlive());
    EXPECT_EQ(v.Writes, writes);
    EXPECT_EQ(calls, updates);
    EXPECT_EQ(Tweens::Count(), 0u);

    // Completing or killing with completion does not write to a gone target either.
    Value w;
    int jaw = 0;
    Linear(w, 10.0f, 1.0f).SetTarget(&jaw).SetLink([] { return false; }).OnComplete([&] { ++calls; });
    EXPECT_FALSE(Tweens::IsTweening(&jaw));
    // A tween whose link has failed no longer counts as tweening, but it is still held until a
    // step or a kill removes it, and the kill counts it.
    EXPECT_EQ(Tweens::Kill(&jaw, true), 1);
    EXPECT_EQ(w.Writes, 0);
    EXPECT_EQ(calls, updates);
    Linear(w, 10.0f, 1.0f).SetTarget(&jaw).SetLink([] { return false; }).OnKill([&] { ++calls; });
    EXPECT_EQ(Tweens::Kill(&jaw), 1);
    EXPECT_EQ(calls, updates);
}

TEST_F(TweensTargets, AGoneChildIsSkippedWhileItsSequenceCarriesOn) {
    bool coinAlive = true;
    Value coin, label;
    Sequence s =
        Tweens::NewSequence()
            .Append(Linear(coin, 1.0f, 1.0f).SetLink([&] { return coinAlive; }).OnComplete([] { FAIL(); }))
            .Join(Linear(label, 1.0f, 1.0f))
            .OnComplete(Note("shower done"));
    Tweens::Step(0.5f);
    coinAlive = false;
    const int writes = coin.Writes;
    // The coin's half is passed over without a write or its completion callback. The sequence
    // keeps its length, so the label still ends at 1 s.
    Tweens::Step(0.5f);
    EXPECT_EQ(coin.Writes, writes);
    EXPECT_EQ(label.V, 1.0f);
    EXPECT_EQ(Events, std::vector<std::string>{"shower done"});
    EXPECT_FALSE(s.IsAlive());
}

TEST_F(TweensCallbacks, ATweenMadeInACompletionCallbackStartsNextFrame) {
    Value v{0.0f};
    Tween second;
    Linear(v, 10.0f, 0.2f).OnComplete([&] {
        second = Linear(v, 0.0f, 0.2f).OnComplete(Note("second done"));
    });
    Frames(2);
    // The callback runs within the second frame. Stepping the new tween in that same frame would
    // already have moved v away from 10.
    EXPECT_EQ(v.V, 10.0f);
    ASSERT_TRUE(second.IsAlive());
    EXPECT_EQ(second.Elapsed(), 0.0f);  // not stepped in the step that made it
    Frames(1);
    // The new tween reads its start of 10 in its own first frame and covers half of its 0.2 s
    // there.
    EXPECT_NEAR(v.V, 5.0f, 1e-4f);
    Frames(1);
    EXPECT_EQ(v.V, 0.0f);
    EXPECT_EQ(Events, std::vector<std::string>{"second done"});
}

TEST_F(TweensCallbacks, CallbacksMayKillOrCompleteAnyTweenMidStep) {
    Value a, b, c;
    // Declared empty and captured by reference, because the tween it will name is made after the
    // callback. The callback reads the handle when it runs.
    Tween victim;
    // a, stepped first, kills b before b's turn in the same step.
    Linear(a, 1.0f, 1.0f).OnUpdate([&] { victim.Kill(); });
    victim = Linear(b, 1.0f, 1.0f).OnKill(Note("b killed"));
    // c completes itself from its own update: one completion, one kill.
    Tween self;
    self = Linear(c, 1.0f, 1.0f)
               .OnUpdate([&] { self.Complete(); })
               .OnComplete(Note("c complete"))
               .OnKill(Note("c kill"));
    Tweens::Step(0.1f);
    EXPECT_EQ(b.Writes, 0);
    // Completing from the update at 0.1 s jumps straight to the end value. The step must then
    // leave the tween alone, or its callbacks would come twice.
    EXPECT_EQ(c.V, 1.0f);
    EXPECT_EQ(Events, (std::vector<std::string>{"b killed", "c complete", "c kill"}));

    // KillAll from inside a callback while other tweens are still to be stepped.
    Events.clear();
    Value d, e;
    // This ends d in the middle of its own update and also a, still running from above. e is
    // killed before its turn, so it never writes.
    Linear(d, 1.0f, 1.0f).OnUpdate([] { Tweens::KillAll(); });
    Linear(e, 1.0f, 1.0f).OnKill(Note("e killed"));
    Tweens::Step(0.1f);
    EXPECT_EQ(e.Writes, 0);
    EXPECT_EQ(Tweens::Count(), 0u);
    EXPECT_EQ(Events, std::vector<std::string>{"e killed"});

    // A reset from inside a step drops the rest without callbacks; stepping again is harmless.
    Value f, g;
    // Unlike KillAll, a reset raises no kill callbacks, which is why g's would fail the test.
    Linear(f, 1.0f, 1.0f).OnUpdate([] { Tweens::Reset(); });
    Linear(g, 1.0f, 1.0f).OnKill([] { FAIL(); });
    Tweens::Step(0.1f);
    Tweens::Step(0.1f);
    EXPECT_EQ(g.Writes, 0);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweensCallbacks, ASequenceChildMayKillOrRestartItsSequence) {
    Value a, b;
    Sequence s;
    s = Tweens::NewSequence()
            .Append(Linear(a, 1.0f, 0.5f).OnComplete([&] { s.Kill(); }))
            .Append(Linear(b, 1.0f, 0.5f));
    // The step is long enough for the whole 1 s sequence, but the kill at 0.5 s has to stop it
    // before b begins.
    Tweens::Step(2.0f);
    EXPECT_EQ(a.V, 1.0f);
    EXPECT_EQ(b.Writes, 0);
    EXPECT_FALSE(s.IsAlive());

    Value c, d;
    int restarts = 0;
    Sequence r;
    r = Tweens::NewSequence()
            .Append(Linear(c, 1.0f, 0.5f).OnComplete([&] {
                // The guard restarts the sequence at the first completion only; without it, each
                // run would start itself over and d would never be reached.
                if (restarts++ == 0) r.Restart();
            }))
            .Append(Linear(d, 1.0f, 0.5f));
    // c ends at 0.5 s and the restart goes back to zero. The remaining 0.1 s is dropped, so c
    // stays at its start value until the next step.
    Tweens::Step(0.6f);  // the restart wins over the rest of this step
    EXPECT_EQ(c.V, 0.0f);
    EXPECT_EQ(d.Writes, 0);
    Tweens::Step(1.0f);
    EXPECT_EQ(d.V, 1.0f);
    EXPECT_FALSE(r.IsAlive());
}

TEST_F(TweensService, AdvancesInTheTweensPhaseOfTheFrameLoop) {
    Value v;
    Linear(v, 1.0f, 1.0f);
    Time::BeginFrame();
    // Raising the phase stands in for the frame loop: it reaches the service through its hook,
    // without a direct call to the update.
    App::Phase(FramePhase::Tweens).Raise();
    EXPECT_NEAR(v.V, 0.1f, 1e-6f);

    // A full reset unhooks and forgets everything; the next tween hooks the service in again.
    Statics::ResetAll();
    EXPECT_EQ(Tweens::Count(), 0u);
    Value w;
    Linear(w, 1.0f, 1.0f);
    Time::BeginFrame();
    App::Phase(FramePhase::Tweens).Raise();
    // The reset also takes away the fixture's 0.1 s clock, so this frame lasts 1/60 s. The old
    // tween is gone and v keeps its value.
    EXPECT_NEAR(w.V, 1.0f / 60.0f, 1e-6f);
    EXPECT_EQ(v.V, 0.1f);
}

TEST_F(TweensService, OldHandlesStayDeadWhenTheirSlotIsReused) {
    Value v;
    Tween old = Linear(v, 1.0f, 0.1f);
    Tweens::Step(0.1f);
    Tween fresh = Linear(v, 2.0f, 1.0f);
    // Both tweens use the same slot, so the index alone cannot tell whether a handle is alive. A
    // kill through the old handle must not reach the new tween.
    EXPECT_EQ(old.Id().Index, fresh.Id().Index);
    EXPECT_FALSE(old.IsAlive());
    old.Kill();
    EXPECT_TRUE(fresh.IsAlive());

    Tweens::Reset();
    EXPECT_FALSE(fresh.IsAlive());
    Tween after = Linear(v, 3.0f, 1.0f);
    // A reset must not let the numbering begin again in a way that brings old handles back to life
    // once a new tween is made.
    EXPECT_FALSE(fresh.IsAlive());
    EXPECT_TRUE(after.IsAlive());
}

TEST_F(TweensService, DelayedCallRunsOnceAfterItsDelay) {
    int calls = 0;
    Tweens::DelayedCall(1.5f, [&] { ++calls; });
    // Fourteen frames reach 1.4 s, and the fifteenth reaches the delay of 1.5 s exactly.
    Frames(14);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(20);
    EXPECT_EQ(calls, 1);
}
