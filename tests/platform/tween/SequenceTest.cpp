/*
 * Lays tweens, gaps and callbacks on one timeline and checks what playing that timeline does. Each
 * test builds its sequence from linear tweens of local values, moves time on by fixed frames or by
 * a chosen step, then compares values, write counts and the fixture's event log. Placing has to be
 * done before the sequence is first stepped, because later additions are refused. Large steps are
 * used on purpose, since one step may cross several children, callbacks or whole loop runs and
 * must still handle them in timeline order.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/Log.h"

using namespace shark;
using shark::tweentest::TweenFixture;

namespace {
using SequenceTiming = TweenFixture;
using SequenceLoops = TweenFixture;
using SequenceRules = TweenFixture;
}  // namespace

// a: 0-1 s, b joins a (0-0.5 s), c after both (1-2 s), d inserted at 0.25 s, then 0.5 s of nothing
// and a callback at 2.5 s.
TEST_F(SequenceTiming, AppendJoinInsertIntervalAndCallbacksInOrder) {
    Value a, b, c, d;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(a, 1.0f, 1.0f).OnStart(Note("a start")).OnComplete(Note("a end")))
        .Join(Linear(b, 1.0f, 0.5f).OnStart(Note("b start")).OnComplete(Note("b end")))
        .Append(Linear(c, 1.0f, 1.0f).OnStart(Note("c start")).OnComplete(Note("c end")))
        .Insert(0.25f, Linear(d, 1.0f, 0.5f).OnStart(Note("d start")).OnComplete(Note("d end")))
        .AppendInterval(0.5f)
        .AppendCallback(Note("callback"));
    s.OnStart(Note("seq start")).OnComplete(Note("seq end"));
    // The appended parts add up to 1 + 1 + 0.5 = 2.5 s. The joined b and the inserted d (0.25 to
    // 0.75 s) lie inside that span and add nothing.
    EXPECT_EQ(s.Duration(), 2.5f);

    Frames(5);  // 0.5 s
    EXPECT_NEAR(a.V, 0.5f, 1e-5f);
    EXPECT_EQ(b.V, 1.0f);
    EXPECT_NEAR(d.V, 0.5f, 1e-5f);
    EXPECT_EQ(c.Writes, 0);
    // Events follow timeline order. b ends exactly at 0.5 s and counts as done in this frame,
    // while d, begun at 0.25 s, is half way.
    EXPECT_EQ(Events, (std::vector<std::string>{"seq start", "a start", "b start", "d start", "b end"}));
    Events.clear();

    Frames(10);  // 1.5 s
    EXPECT_EQ(a.V, 1.0f);
    EXPECT_EQ(d.V, 1.0f);
    EXPECT_NEAR(c.V, 0.5f, 1e-5f);
    // d ends at 0.75 s and so comes before a at 1.0 s, although a was placed first. c starts at
    // the moment a ends.
    EXPECT_EQ(Events, (std::vector<std::string>{"d end", "a end", "c start"}));
    Events.clear();

    Frames(9);  // 2.4 s: the interval
    EXPECT_EQ(c.V, 1.0f);
    EXPECT_TRUE(s.IsAlive());
    Frames(1);
    // "c end" was raised back at 2.0 s and has stayed in the log since the last clear. The final
    // frame adds the callback at 2.5 s and, after it, the sequence's own completion.
    EXPECT_EQ(Events, (std::vector<std::string>{"c end", "callback", "seq end"}));
    EXPECT_FALSE(s.IsAlive());
}

TEST_F(SequenceTiming, AChildStartsFromWhereThePreviousOneLeftTheValue) {
    for (float step : {0.1f, 1.5f}) {  // frame by frame, and one step over the whole first tween
        Value v{0.0f};
        Tweens::NewSequence().Append(Linear(v, 10.0f, 1.0f)).Append(Linear(v, 20.0f, 1.0f));
        float t = 0.0f;
        // The limit lies just under 1.5 so that rounding in the summed time cannot let a sixteenth
        // 0.1 s frame through.
        while (t < 1.49f) {
            Tweens::Step(step);
            t += step;
        }
        // The second tween must read its start when its turn comes: from 10 to 20, half way is 15.
        // A start read while building would be 0 and give 10 here, and the single 1.5 s step must
        // not skip the first tween's end value.
        EXPECT_NEAR(v.V, 15.0f, 1e-3f) << "step " << step;
        // The setters refer to v, which goes out of scope with this pass of the loop, so the
        // half-finished sequence has to go first.
        Tweens::KillAll();
    }
}

TEST_F(SequenceTiming, DelaysBecomeGapsAndPrependShiftsEverything) {
    Value a, b;
    Sequence s = Tweens::NewSequence()
                     .Append(Linear(a, 1.0f, 1.0f))
                     .Append(Linear(b, 1.0f, 1.0f).SetDelay(0.5f))
                     .PrependInterval(1.0f)
                     .InsertCallback(0.0f, Note("at zero"));
    // 1 s prepended, 1 s for a, 0.5 s of delay and 1 s for b make 3.5 s. a now runs from 1 to 2 s
    // and b from 2.5 to 3.5 s. The callback is inserted after the shift, so it stays at zero.
    EXPECT_EQ(s.Duration(), 3.5f);
    // A step of no length is enough to raise what lies at time zero.
    Tweens::Step(0.0f);
    EXPECT_EQ(Events, std::vector<std::string>{"at zero"});
    Tweens::Step(1.5f);
    EXPECT_NEAR(a.V, 0.5f, 1e-5f);
    Tweens::Step(0.9f);  // 2.4 s: a done, b not yet
    EXPECT_EQ(a.V, 1.0f);
    EXPECT_EQ(b.Writes, 0);
    // This lands on b's start at 2.5 s; the next step brings b half way, to 3.0 s.
    Tweens::Step(0.1f);
    Tweens::Step(0.5f);
    EXPECT_NEAR(b.V, 0.5f, 1e-5f);
}

TEST_F(SequenceTiming, SequencesNestAndAnEmptyOneCompletesAtOnce) {
    Value a, b;
    Sequence inner = Tweens::NewSequence().Append(Linear(b, 1.0f, 1.0f)).AppendCallback(Note("inner end"));
    Sequence outer =
        Tweens::NewSequence().Append(Linear(a, 1.0f, 1.0f)).Append(inner).AppendCallback(Note("outer"));
    EXPECT_EQ(outer.Duration(), 2.0f);
    Tweens::Step(1.5f);
    EXPECT_NEAR(b.V, 0.5f, 1e-5f);
    Tweens::Step(0.5f);
    // Both callbacks fall at 2.0 s, and the nested one comes first because inner finishes before
    // outer goes on.
    EXPECT_EQ(Events, (std::vector<std::string>{"inner end", "outer"}));
    EXPECT_FALSE(inner.IsAlive());

    Events.clear();
    // With callbacks alone the duration is zero, so a single empty step plays the sequence
    // through. Callbacks at the same time keep the order in which they were appended.
    Tweens::NewSequence().AppendCallback(Note("one")).AppendCallback(Note("two")).OnComplete(Note("done"));
    Tweens::Step(0.0f);
    EXPECT_EQ(Events, (std::vector<std::string>{"one", "two", "done"}));
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(SequenceLoops, RestartRunsRewindAndRaiseTheirCallbacksEachRun) {
    Value a{0.0f}, b{0.0f};
    int steps = 0;
    Tweens::NewSequence()
        .Append(Linear(a, 10.0f, 1.0f))
        .Append(Linear(b, 10.0f, 1.0f))
        .InsertCallback(0.0f, Note("run"))
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; });
    // A run lasts 2 s, so 2.5 s is one finished run plus 0.5 s. b reached 10 in the first run and
    // must be written back to 0 by the rewind.
    Tweens::Step(2.5f);  // second run, halfway through a; b back at its start
    EXPECT_NEAR(a.V, 5.0f, 1e-4f);
    EXPECT_EQ(b.V, 0.0f);
    EXPECT_EQ(Events, (std::vector<std::string>{"run", "run"}));
    EXPECT_EQ(steps, 1);
    Tweens::Step(3.5f);
    EXPECT_EQ(a.V, 10.0f);
    EXPECT_EQ(b.V, 10.0f);
    EXPECT_EQ(Events.size(), 3u);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(Tweens::Count(), 0u);
}

// Both children animate the same value, so a rewind has to undo them in reverse: the second puts
// back 10, then the first puts back 0. In forward order v would be left at 10.
TEST_F(SequenceLoops, RestartingWritesTheFirstChildsStartValueLast) {
    Value v{0.0f};
    Sequence s = Tweens::NewSequence().Append(Linear(v, 10.0f, 1.0f)).Append(Linear(v, 20.0f, 1.0f));
    Tweens::Step(1.5f);
    EXPECT_NEAR(v.V, 15.0f, 1e-4f);
    s.Restart();
    EXPECT_EQ(v.V, 0.0f);
    Tweens::Step(2.0f);
    EXPECT_EQ(v.V, 20.0f);
}

TEST_F(SequenceLoops, YoyoPlaysBackwardsWithoutTheChildrensCallbacks) {
    Value a{0.0f}, b{0.0f};
    int completes = 0;
    Tweens::NewSequence()
        .Append(Linear(a, 10.0f, 1.0f).OnComplete(Note("a end")))
        .Append(Linear(b, 10.0f, 1.0f).OnStart(Note("b start")))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completes; });
    // After 2 s forwards, the remaining 0.5 s runs backwards to 1.5 s on the timeline: b is half
    // way and a still holds its end.
    Tweens::Step(2.5f);  // back through b
    EXPECT_EQ(a.V, 10.0f);
    EXPECT_NEAR(b.V, 5.0f, 1e-4f);
    Tweens::Step(1.0f);
    EXPECT_NEAR(a.V, 5.0f, 1e-4f);
    EXPECT_EQ(b.V, 0.0f);
    Tweens::Step(0.5f);
    EXPECT_EQ(a.V, 0.0f);
    EXPECT_EQ(completes, 1);
    // Both entries come from the forward run. Crossing the same points backwards adds none, while
    // the sequence's own completion is raised once, at 4 s.
    EXPECT_EQ(Events, (std::vector<std::string>{"a end", "b start"}));
}

TEST_F(SequenceLoops, NestedEndlessLoopRunsOnceAndYoyoChildKeepsItsOwnLoops) {
    Value a{1.0f}, b{0.0f};
    Sequence s = Tweens::NewSequence()
                     .Append(Linear(a, 1.4f, 1.0f).SetLoops(6, LoopType::Yoyo))
                     .Join(Linear(b, 1.0f, 1.0f).SetLoops(-1));
    // Six runs of 1 s set the length. The endless b counts as a single run, since otherwise the
    // duration would have no end.
    EXPECT_EQ(s.Duration(), 6.0f);
    Tweens::Step(5.5f);
    // 5.5 s is half way through a's sixth run, which goes backwards from 1.4 to 1.0, hence 1.2. b
    // has held its end value since 1 s.
    EXPECT_NEAR(a.V, 1.2f, 1e-4f);
    EXPECT_EQ(b.V, 1.0f);
    Tweens::Step(0.5f);
    EXPECT_EQ(a.V, 1.0f);
    EXPECT_FALSE(s.IsAlive());
}

TEST_F(SequenceRules, WhatCannotBePlacedIsRefusedAndNestedHandlesAreTheSequences) {
    LogCapture log;
    Value v;
    Tween started = Linear(v, 1.0f, 1.0f);
    Tweens::Step(0.1f);
    Sequence s = Tweens::NewSequence();
    // Refused because it has already been stepped. It stays a running tween of its own.
    s.Append(started);
    s.Append(s);
    Tween child = Linear(v, 2.0f, 1.0f);
    s.Append(child);
    Tweens::NewSequence().Append(child);  // already nested
    Sequence outer = Tweens::NewSequence().Append(s);
    s.Append(outer);  // would hold itself
    // One log entry for each refusal: the started tween, s in itself, the child nested twice, and
    // outer inside the s it holds. None of them changes the length of s.
    EXPECT_EQ(log.Count("[tween]"), 4);
    EXPECT_EQ(s.Duration(), 1.0f);
    EXPECT_EQ(Tweens::Count(), 3u);  // started, outer and the empty sequence

    child.Kill();  // the sequence plays it; its handle cannot end it
    EXPECT_TRUE(child.IsAlive());
    // Ending the outermost sequence ends what it holds at every level, so the handles of s and
    // child die with it.
    outer.Kill();
    EXPECT_FALSE(child.IsAlive());
    EXPECT_FALSE(s.IsAlive());
}

TEST_F(SequenceRules, NoPlacingAfterTheFirstStep) {
    Value a, b;
    Sequence s = Tweens::NewSequence().Append(Linear(a, 1.0f, 1.0f));
    Tweens::Step(0.1f);
    Tween late = Linear(b, 1.0f, 1.0f);
    // Refused calls still return the sequence, so the chain goes on, but nothing is placed: the
    // duration stays 1 s and the failing callback is never reached.
    s.Append(late).AppendInterval(3.0f).AppendCallback([] { FAIL(); });
    EXPECT_EQ(s.Duration(), 1.0f);
    Tweens::Step(0.9f);
    EXPECT_FALSE(s.IsAlive());
    EXPECT_NEAR(b.V, 0.9f, 1e-5f);  // the refused tween runs on its own
}
