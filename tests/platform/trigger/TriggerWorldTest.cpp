/*
 * Tests the bookkeeping that turns overlaps into enter, stay and exit events, without scene
 * objects. Spheres are created, moved and switched through their ids, and each Step returns the
 * lists of pairs that began, went on or ended. Most tests share a fixture with one resting and one
 * moving sphere and ask what a step said about that pair. The last test runs a crowd of spheres
 * twice from one seed, checking the first run against overlaps worked out directly and the second
 * against the first.
 */
#include "platform/trigger/TriggerWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/Random.h"

namespace shark {
namespace {

// Accepts the ids in either order, because the lists hold a pair with the lower id first.
bool Has(const std::vector<TriggerPair>& list, TriggerId a, TriggerId b) {
    const TriggerPair p = a < b ? TriggerPair{a, b} : TriggerPair{b, a};
    return std::find(list.begin(), list.end(), p) != list.end();
}

// What one step said about the pair (a, b).
std::string EventOf(const TriggerEvents& e, TriggerId a, TriggerId b) {
    // The words are joined rather than chosen, so a pair found in two lists gives something like
    // "enterexit" and fails the comparison.
    std::string s;
    if (Has(e.Enter, a, b)) s += "enter";
    if (Has(e.Stay, a, b)) s += "stay";
    if (Has(e.Exit, a, b)) s += "exit";
    return s.empty() ? "-" : s;
}

class TriggerWorldPair : public testing::Test {
protected:
    // Must be declared before the two ids, whose initialisers already create spheres in it.
    TriggerWorld World;
    // Created first; the spheres start 100 apart with a reach of 5 and have different owners, so
    // nothing touches until a test moves one.
    TriggerId Still = World.Create({{0, 0, 0}, 2.0f, 1, true});
    TriggerId Mover = World.Create({{100, 0, 0}, 3.0f, 2, true});
};

struct Path {
    std::string Name;
    std::vector<float> X;  // the mover's x on each step
    std::vector<std::string> Expected;
};

// Joins the shared pair of spheres with a path parameter, so each path starts in a new world.
class TriggerWorldPath : public TriggerWorldPair, public testing::WithParamInterface<Path> {};

TEST_P(TriggerWorldPath, EventsFollowTheOverlap) {
    const Path& path = GetParam();
    // The loop indexes both lists with one counter, so a mismatch has to stop the test.
    ASSERT_EQ(path.X.size(), path.Expected.size());
    for (std::size_t i = 0; i < path.X.size(); ++i) {
        // Only positions at the moment of a step count. Going from 20 to -20 in one move therefore
        // reports nothing, though the straight line between them crosses the other sphere.
        World.SetCenter(Mover, {path.X[i], 0, 0});
        EXPECT_EQ(EventOf(World.Step(), Still, Mover), path.Expected[i]) << "step " << i;
    }
}

// Still radius 2 and mover radius 3: they overlap while |x| <= 5.
INSTANTIATE_TEST_SUITE_P(Paths, TriggerWorldPath,
                         testing::Values(Path{"ApproachOverlapLeave",
                                              {20, 10, 5, 2, 0, -5, -5.5f, -20},
                                              {"-", "-", "enter", "stay", "stay", "stay", "exit", "-"}},
                                         Path{"OneStepVisit", {20, 0, 20, 20}, {"-", "enter", "exit", "-"}},
                                         Path{"JumpsStraightThrough", {20, -20, 20}, {"-", "-", "-"}},
                                         Path{"BackAgain", {0, 9, 0, 0}, {"enter", "exit", "enter", "stay"}},
                                         Path{"StartInside", {1, 1}, {"enter", "stay"}}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(TriggerWorldPair, DisableSendsExitAndReenableEntersAgain) {
    World.SetCenter(Mover, {1, 0, 0});
    EXPECT_EQ(EventOf(World.Step(), Still, Mover), "enter");

    World.SetEnabled(Mover, false);
    // The pair stops touching as soon as the sphere is switched off, while its exit waits for the
    // next step.
    EXPECT_FALSE(World.IsTouching(Still, Mover));
    EXPECT_EQ(EventOf(World.Step(), Still, Mover), "exit");
    EXPECT_EQ(EventOf(World.Step(), Still, Mover), "-") << "a disabled sphere stays out";

    World.SetEnabled(Mover, true);
    // The centre never changed, so it is the switch alone that makes this a new enter and not a
    // stay.
    EXPECT_EQ(EventOf(World.Step(), Still, Mover), "enter");
    EXPECT_EQ(EventOf(World.Step(), Still, Mover), "stay");
}

// One step has to report both the end of the old overlap and the start of a new one, so the lists
// are looked at separately.
TEST_F(TriggerWorldPair, DisableAndEnableBetweenStepsStillEndsThePair) {
    World.SetCenter(Mover, {1, 0, 0});
    World.Step();
    World.SetEnabled(Still, false);
    World.SetEnabled(Still, true);
    const TriggerEvents& e = World.Step();
    EXPECT_TRUE(Has(e.Exit, Still, Mover));
    EXPECT_TRUE(Has(e.Enter, Still, Mover));
}

TEST_F(TriggerWorldPair, TakenEndedPairsAreNotReportedAgain) {
    World.SetCenter(Mover, {1, 0, 0});
    World.Step();
    World.SetEnabled(Still, false);
    std::vector<TriggerPair> ended;
    // Hands over the pairs that ended since the last step and takes them off the world's list, so
    // the caller can report them at once.
    World.TakeEnded(ended);
    EXPECT_EQ(ended, (std::vector<TriggerPair>{{Still, Mover}}));
    // The sphere is still off, so there is no new enter either.
    EXPECT_EQ(EventOf(World.Step(), Still, Mover), "-");
}

TEST_F(TriggerWorldPair, DisablingWithoutOverlapReportsNothing) {
    // Lets the world see the two spheres apart first; there is then no pair for the switch to end.
    World.Step();
    World.SetEnabled(Mover, false);
    const TriggerEvents& e = World.Step();
    EXPECT_TRUE(e.Exit.empty());
}

TEST_F(TriggerWorldPair, DestroyEndsPairsAndStaleIdsDoNothing) {
    World.SetCenter(Mover, {1, 0, 0});
    World.Step();
    World.Destroy(Mover);
    EXPECT_FALSE(World.IsAlive(Mover));
    // The exit still names the destroyed id, so the listener can tell who left.
    EXPECT_EQ(EventOf(World.Step(), Still, Mover), "exit");

    // The freed slot is reused under a new id; the old id must not reach the new sphere.
    const TriggerId fresh = World.Create({{50, 0, 0}, 1.0f, 3, true});
    // The index is the same but the ids differ, so an index alone does not identify a sphere.
    EXPECT_EQ(fresh.Index, Mover.Index);
    EXPECT_NE(fresh, Mover);
    // Had this moved the new sphere, it would sit on the resting one and the final step would
    // report an enter.
    World.SetCenter(Mover, {0, 0, 0});
    World.SetEnabled(Mover, false);
    World.Destroy(Mover);
    EXPECT_TRUE(World.IsAlive(fresh));
    EXPECT_TRUE(World.Enabled(fresh));
    EXPECT_EQ(World.Center(fresh), glm::vec3(50, 0, 0));
    // The resting sphere and the new one; destroying the stale id must not lower the count.
    EXPECT_EQ(World.Count(), 2u);
    EXPECT_TRUE(World.Step().Enter.empty());
}

TEST_F(TriggerWorldPair, ClearForgetsEverythingAndStartsSlotsAfresh) {
    World.SetCenter(Mover, {1, 0, 0});
    World.Step();
    World.Clear();
    EXPECT_EQ(World.Count(), 0u);
    EXPECT_FALSE(World.IsAlive(Still));
    // The pair was touching when the world was cleared, yet no exit is owed for it.
    EXPECT_TRUE(World.Step().Exit.empty()) << "a cleared world reports nothing";

    // Serves as the yardstick: a cleared world must hand out slots in the same order as a new one,
    // though the ids must not equal those from before.
    TriggerWorld fresh;
    for (int i = 0; i < 3; ++i) {
        const TriggerId reused = World.Create({});
        EXPECT_EQ(reused.Index, fresh.Create({}).Index);
        EXPECT_NE(reused, Still);
        EXPECT_NE(reused, Mover);
    }
}

TEST(TriggerWorld, SameOwnerNeverPairs) {
    TriggerWorld world;
    const TriggerId a = world.Create({{0, 0, 0}, 5.0f, 7, true});
    const TriggerId b = world.Create({{1, 0, 0}, 5.0f, 7, true});
    const TriggerId c = world.Create({{2, 0, 0}, 5.0f, 8, true});
    const TriggerEvents& e = world.Step();
    // All three overlap, with distances of at most 2 and a reach of 10. Only a and b share an
    // owner, so two pairs remain, in id order.
    EXPECT_EQ(e.Enter, (std::vector<TriggerPair>{{a, c}, {b, c}}));
}

// Overlaps worked out directly each step, turned into the events the world must report.
struct Reference {
    // The pairs that overlapped on the previous step, as slot indices with the lower id's first.
    std::set<std::pair<std::uint32_t, std::uint32_t>> Current;
};

TEST(TriggerWorld, MatchesDirectOverlapsAndReplaysInOrder) {
    // Builds everything from a fixed seed, so two calls differ only in whether they check against
    // the reference.
    auto run = [](std::vector<std::string>& log, bool checkAgainstReference) {
        Rng rng(99);
        TriggerWorld world;
        std::vector<TriggerId> ids;
        std::vector<glm::vec3> velocity;
        for (int i = 0; i < 120; ++i) {
            // Values in a braced list are evaluated from left to right, so the draws come in a
            // fixed order.
            ids.push_back(world.Create({{rng.Range(-60.0f, 60.0f), 0, rng.Range(-60.0f, 60.0f)},
                                        rng.Range(1.0f, 8.0f),
                                        std::uint64_t(i),
                                        true}));
            velocity.push_back({rng.Range(-1.5f, 1.5f), 0, rng.Range(-1.5f, 1.5f)});
        }
        Reference ref;
        for (int step = 0; step < 60; ++step) {
            for (std::size_t i = 0; i < ids.size(); ++i) {
                if (!world.IsAlive(ids[i])) continue;
                // Moves switched-off spheres too, so one may come back on in a different place.
                world.SetCenter(ids[i], world.Center(ids[i]) + velocity[i]);
                if (rng.Range(0, 40) == 0) world.SetEnabled(ids[i], !world.Enabled(ids[i]));
            }
            // Churn: destroy one, create one (reusing its slot).
            if (step % 10 == 5) {
                // The draw is used directly as an index, so it relies on Range leaving out its
                // upper end.
                const std::size_t victim = static_cast<std::size_t>(rng.Range(0, int(ids.size())));
                world.Destroy(ids[victim]);
                // Owners from 1005 up cannot clash with the first 120, so the newcomer may pair
                // with the others.
                ids[victim] = world.Create({{0, 0, 0}, 4.0f, std::uint64_t(1000 + step), true});
            }
            const TriggerEvents& e = world.Step();
            for (const auto* list : {&e.Enter, &e.Stay, &e.Exit}) {
                // The order is part of the promise: replaying the same calls depends on it.
                EXPECT_TRUE(std::is_sorted(list->begin(), list->end()));
                for (const TriggerPair& p : *list) {
                    EXPECT_LT(p.A, p.B);
                }
            }
            // Logged before the early continue below, so both runs write the same kind of lines.
            for (const TriggerPair& p : e.Exit) log.push_back(Str("x", p.A.Index, ":", p.B.Index));
            for (const TriggerPair& p : e.Enter) log.push_back(Str("n", p.A.Index, ":", p.B.Index));
            for (const TriggerPair& p : e.Stay) log.push_back(Str("s", p.A.Index, ":", p.B.Index));
            // The check draws no random numbers, so skipping it leaves the second run's sequence
            // unchanged.
            if (!checkAgainstReference) continue;

            std::set<std::pair<std::uint32_t, std::uint32_t>> now;
            for (std::size_t i = 0; i < ids.size(); ++i) {
                for (std::size_t j = 0; j < ids.size(); ++j) {
                    const TriggerId a = ids[i], b = ids[j];
                    // Asking for a < b skips a sphere against itself and takes each pair once.
                    if (!(a < b) || !world.Enabled(a) || !world.Enabled(b)) continue;
                    const glm::vec3 d = world.Center(a) - world.Center(b);
                    const float reach = world.Radius(a) + world.Radius(b);
                    if (d.x * d.x + d.y * d.y + d.z * d.z <= reach * reach) now.insert({a.Index, b.Index});
                }
            }
            std::set<std::pair<std::uint32_t, std::uint32_t>> enter, stay;
            // A pair known from the previous step goes to stay, a new one to enter.
            for (const auto& p : now) (ref.Current.count(p) ? stay : enter).insert(p);
            auto asSet = [](const std::vector<TriggerPair>& l) {
                std::set<std::pair<std::uint32_t, std::uint32_t>> s;
                for (const TriggerPair& p : l) s.insert({p.A.Index, p.B.Index});
                return s;
            };
            EXPECT_EQ(asSet(e.Enter), enter) << "step " << step;
            EXPECT_EQ(asSet(e.Stay), stay) << "step " << step;
            // Every pair that was current and is not current now must have been told to leave.
            for (const auto& p : ref.Current) {
                if (!stay.count(p)) {
                    EXPECT_TRUE(asSet(e.Exit).count(p)) << "step " << step;
                }
            }
            // Done last, since the checks above still need the previous step's pairs.
            ref.Current = now;
        }
    };
    std::vector<std::string> first, second;
    run(first, true);
    run(second, false);
    EXPECT_FALSE(first.empty());
    // Compares order as well as content, over all 60 steps.
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace shark
