// The seeded chunk layout: the xorshift source, the draw order of every generation step, and what the
// shared source may and may not change. The expected numbers come from an independent walk through the
// draws, not from this code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Random.h"
#include "world/ChunkPlan.h"
#include "world/ChunkRandom.h"
#include "world/GameMap.h"

namespace shark {
namespace {

// Hunters is worked out here from the mission, as for a chunk away from the origin, and Hash from
// the coordinates. Changing Mission, Latitude or Longitude on the returned input leaves both at
// their old values, so pass them as arguments. IsLand and BossLevel can be set afterwards.
ChunkPlanInput Cell(int lat, int lon, int mission = 2, float budget = 1000.0f) {
    ChunkPlanInput in;
    in.Latitude = lat;
    in.Longitude = lon;
    in.Hash = GameMap::ChunkHash(lat, lon);
    in.Mission = mission;
    in.MaxFishes = budget;
    in.Hunters = GameMap::HunterLimit(mission, false);
    in.RewardedAdReady = true;
    return in;
}

// Each call starts a new shared source, so equal inputs and equal seeds replay the same shared
// draws and no test depends on an earlier one.
ChunkPlan PlanWithShared(const ChunkPlanInput& in, std::uint64_t sharedSeed) {
    Rng shared(sharedSeed);
    return MakeChunkPlan(in, shared);
}

// The pointers lead into plan.Objects, so the plan must outlive the result; pass a named plan when
// keeping them. Order is preserved: element 0 is the first piece of its kind that the plan placed.
std::vector<const ChunkPlacement*> OfKind(const ChunkPlan& plan, ChunkPlacementKind kind) {
    std::vector<const ChunkPlacement*> out;
    for (const ChunkPlacement& p : plan.Objects)
        if (p.Kind == kind) out.push_back(&p);
    return out;
}

TEST(ChunkRandom, FollowsTheXorshiftSequenceBitForBit) {
    // Seed 1: the construction step moves the state to 270369, and each draw hands out the old state.
    ChunkRandom r(1);
    // With the shifts 13, 17 and 5: 1 ^ (1 << 13) = 8193, the right shift by 17 adds nothing, and
    // 8193 ^ (8193 << 5) = 8193 ^ 262176 = 270369.
    EXPECT_EQ(r.State(), 270369u);
    const std::uint32_t expected[] = {270369u, 67634689u, 2647435461u, 307599695u, 2398689233u};
    for (std::uint32_t e : expected) EXPECT_EQ(r.NextUInt(), e);

    ChunkRandom f(12345);
    EXPECT_FLOAT_EQ(f.NextFloat(), 0.7769386768341064f);
    EXPECT_FLOAT_EQ(f.NextFloat(), 0.3951725959777832f);
    EXPECT_FLOAT_EQ(f.NextFloat(), 0.6557701826095581f);
    // An int draw scales the same fraction instead of taking a remainder: 0.7769 * 100 = 77.69,
    // cut to 77.
    EXPECT_EQ(ChunkRandom(12345).NextInt(0, 100), 77);
    ChunkRandom i(12345);
    for (int n = 0; n < 3; ++n) i.NextUInt();
    // The fourth draw of this seed is about 0.455. Over the 12 values from -5 to 6 that gives
    // 5.46, so -5 + 5 = 0. This covers a range that starts below zero.
    EXPECT_EQ(i.NextInt(-5, 7), 0);
}

TEST(ChunkRandom, DrawsStayInsideTheirRangesAndZeroSeedDoesNotStick) {
    ChunkRandom r(GameMap::ChunkHash(-20, 10));
    for (int n = 0; n < 20000; ++n) {
        const float f = r.NextFloat();
        ASSERT_GE(f, 0.0f);
        // Strictly below 1 matters to the int draws too: a fraction of exactly 1 would land on the
        // excluded upper bound, here 4.
        ASSERT_LT(f, 1.0f);
        const int k = r.NextInt(-3, 4);
        ASSERT_GE(k, -3);
        ASSERT_LT(k, 4);
    }
    ChunkRandom zero(0);
    // Zero is a fixed point of xorshift, since shifting and xoring zero gives zero again. A
    // generator that kept the seed 0 would hand out equal draws for ever.
    EXPECT_NE(zero.NextUInt(), zero.NextUInt());
}

TEST(ChunkPlan, LaysOutAKnownCellDrawByDraw) {
    // Cell (-20, 10), budget 1000, an ordinary sea chunk.
    const ChunkPlanInput in = Cell(-20, 10, 2, 1000.0f);
    // The hash seeds the layout, so every number below hangs on it. Stopping here shows a changed
    // hash as such and not as dozens of wrong positions.
    ASSERT_EQ(in.Hash, 10082063u);
    const ChunkPlan plan = PlanWithShared(in, 7);
    EXPECT_EQ(plan.Theme, 3);
    EXPECT_FALSE(plan.OpenOcean);

    const auto e = OfKind(plan, ChunkPlacementKind::FloorE);
    ASSERT_EQ(e.size(), 25u);
    EXPECT_EQ(e[0]->Template, "Prefab/Env/E20");
    EXPECT_FLOAT_EQ(e[0]->Position.x, 163.3719940185547f);
    EXPECT_FLOAT_EQ(e[0]->Position.y, -120.0f);
    EXPECT_FLOAT_EQ(e[0]->Position.z, 62.49415588378906f);
    EXPECT_FLOAT_EQ(e[0]->ScaleFactor, 0.8943181037902832f);
    // Turn holds the drawn x and z offsets, not angles; the rotation is made from them only when
    // the piece is built in the scene.
    EXPECT_FLOAT_EQ(e[0]->Turn.x, 0.19867610931396484f);
    EXPECT_FLOAT_EQ(e[0]->Turn.y, 0.15192270278930664f);

    // Each reef starts with a dropped draw; without it the first reef would be G1 at (-31.45, 102.92).
    const auto g = OfKind(plan, ChunkPlacementKind::FloorG);
    ASSERT_EQ(g.size(), 8u);
    EXPECT_EQ(g[0]->Template, "Prefab/Env/G2");
    // The dropped draw shifts the reef along the sequence by one: 102.92 would have been its z and
    // is now its x, and z takes the draw after it.
    EXPECT_FLOAT_EQ(g[0]->Position.x, 102.91656494140625f);
    EXPECT_FLOAT_EQ(g[0]->Position.z, -70.37242889404297f);
    EXPECT_FLOAT_EQ(g[0]->ScaleFactor, 0.8789541125297546f);
    // Spawn sizes while the budget lasts (1000, then 944, then 833.5 ...).
    const int fish[] = {112, 221, 82};
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(g[n]->HasSpawn);
        // A school takes half its size from the budget: 1000 - 112 / 2 = 944, then 944 - 221 / 2 =
        // 833.5. A change to one reef's draw therefore alters the schools after it.
        EXPECT_EQ(g[n]->SpawnFish, fish[n]) << n;
    }
    const auto decor = OfKind(plan, ChunkPlacementKind::Decor);
    ASSERT_EQ(decor.size(), 2u);
    EXPECT_EQ(decor[0]->Template, "Prefab/Env/P0");
    EXPECT_EQ(decor[1]->Template, "Prefab/Env/P1");
}

TEST(ChunkPlan, SameCellGivesTheSameSeededLayoutWhateverTheSharedSource) {
    // A late mission: every creature row is rolled and up to eight hunters take shared chances.
    for (const auto& [lat, lon] : {std::pair{-20, 10}, std::pair{40, -30}, std::pair{0, -150}}) {
        const ChunkPlanInput in = Cell(lat, lon, 60, 3000.0f);
        // Only Objects and Theme are compared between the two shared seeds. Sharks is left out
        // because hunters depend on the shared source.
        const ChunkPlan a = PlanWithShared(in, 1);
        const ChunkPlan b = PlanWithShared(in, 99991);
        EXPECT_EQ(a.Theme, b.Theme);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the
        // length of the first.
        ASSERT_EQ(a.Objects.size(), b.Objects.size()) << lat << "," << lon;
        for (std::size_t i = 0; i < a.Objects.size(); ++i) {
            const ChunkPlacement& p = a.Objects[i];
            const ChunkPlacement& q = b.Objects[i];
            EXPECT_EQ(p.Template, q.Template) << i;
            // Exact equality is intended: the same draws through the same arithmetic give the same
            // bits, so a tolerance would only hide a shifted sequence.
            EXPECT_EQ(p.Position, q.Position) << i;
            EXPECT_EQ(p.ScaleFactor, q.ScaleFactor) << i;
            EXPECT_EQ(p.Turn, q.Turn) << i;
            EXPECT_EQ(p.HasSpawn, q.HasSpawn) << i;
            EXPECT_EQ(p.SpawnFish, q.SpawnFish) << i;
        }
    }
}

TEST(ChunkPlan, HunterCountDoesNotMoveTheCreatures) {
    // Hunter positions must not borrow draws from the layout: with one hunter bound or eight, the
    // creatures stay where they are.
    ChunkPlanInput few = Cell(-20, 10, 60, 3000.0f);
    few.Hunters = 1;
    // Copied after the bound is set, so the two inputs differ in Hunters alone.
    ChunkPlanInput many = few;
    many.Hunters = 8;
    std::size_t hunters = 0;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        const ChunkPlan a = PlanWithShared(few, seed);
        const ChunkPlan b = PlanWithShared(many, seed);
        // With a bound of 1 the list may still hold other sharks, but must not begin with a
        // hunter. The emptiness test has to come first, as front() on an empty vector is
        // undefined.
        EXPECT_TRUE(a.Sharks.empty() || a.Sharks.front().Kind != ChunkPlacementKind::Hunter);
        hunters += b.Sharks.size();
        const auto ca = OfKind(a, ChunkPlacementKind::Creature);
        const auto cb = OfKind(b, ChunkPlacementKind::Creature);
        ASSERT_EQ(ca.size(), cb.size());
        for (std::size_t i = 0; i < ca.size(); ++i) {
            EXPECT_EQ(ca[i]->Template, cb[i]->Template);
            EXPECT_EQ(ca[i]->Position, cb[i]->Position);
        }
    }
    // Keeps the comparison from passing on plans without a single shark; the sum counts every
    // entry of Sharks, whatever its kind.
    EXPECT_GT(hunters, 0u);
}

TEST(ChunkPlan, SpecialLocationsHoldOnlyTheirLandmark) {
    for (const auto& [lat, lon, name] :
         {std::tuple{25, -75, "Prefab/Env/Bermuda"}, std::tuple{30, -5, "Prefab/Env/Atlantis"}}) {
        const ChunkPlanInput in = Cell(lat, lon, 60, 5000.0f);
        const ChunkPlan plan = PlanWithShared(in, 5);
        // A landmark cell still gets an ordinary theme from 1 to 6, unlike land, whose theme is 0.
        EXPECT_GE(plan.Theme, 1);
        EXPECT_LE(plan.Theme, 6);
        ASSERT_EQ(plan.Objects.size(), 1u) << name;
        EXPECT_EQ(plan.Objects[0].Kind, ChunkPlacementKind::Landmark);
        EXPECT_EQ(plan.Objects[0].Template, name);
        // Positions are relative to the chunk, so zero is its centre.
        EXPECT_EQ(plan.Objects[0].Position, glm::vec3(0.0f));
        EXPECT_FALSE(plan.Objects[0].HasSpawn);
        EXPECT_TRUE(plan.Sharks.empty());
    }
    // A neighbour of a landmark cell is an ordinary chunk.
    EXPECT_GT(PlanWithShared(Cell(25, -74), 5).Objects.size(), 1u);
}

TEST(ChunkPlan, LandIsEmptyAndOpenOceanIsSparse) {
    ChunkPlanInput land = Cell(50, 10, 60);
    land.IsLand = true;
    const ChunkPlan l = PlanWithShared(land, 1);
    EXPECT_EQ(l.Theme, 0);
    EXPECT_TRUE(l.Objects.empty());
    EXPECT_TRUE(l.Sharks.empty());

    struct Case {
        int Lat, Lon;
        bool Open;
    };
    // Longitudes count modulo a full turn: 181 is -179, 421 is 61 and 335 is -25, all open, while
    // 270 is -90 and 470 is 110, both not. The other cases sit on either side of a border, such as
    // latitude 33 inside and 34 outside.
    const Case cases[] = {
        {-34, -179, true}, {33, -111, true}, {34, -150, false}, {0, -110, false}, {-35, -150, false},
        {0, 181, true},    {0, 270, false},  {-49, 61, true},   {-1, 61, false},  {-20, 421, true},
        {-20, 470, false}, {10, -25, true},  {10, 335, true},   {-20, 10, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOpenOcean(c.Lat, c.Lon), c.Open) << c.Lat << "," << c.Lon;

    // Open ocean: at most 9 rocks, at most 5 reefs, at most one hunter, over many cells.
    for (int lon = -179; lon < -110; ++lon) {
        // Seeds run from 821 to 889, so each cell also meets different shared draws.
        const ChunkPlan p = PlanWithShared(Cell(0, lon, 20), static_cast<std::uint64_t>(lon + 1000));
        EXPECT_LE(OfKind(p, ChunkPlacementKind::FloorE).size(), 9u);
        EXPECT_LE(OfKind(p, ChunkPlacementKind::FloorG).size(), 5u);
        int hunters = 0;
        // The comparison adds 0 or 1. Counting by kind is needed because Sharks also holds silver
        // sharks, which this limit does not cover.
        for (const ChunkPlacement& s : p.Sharks) hunters += s.Kind == ChunkPlacementKind::Hunter;
        EXPECT_LE(hunters, 1);
    }
}

TEST(ChunkPlan, BudgetAndMissionDecideSpawnsAndCreatures) {
    // No budget, no spawn points (the origin chunk of the first mission).
    const ChunkPlan empty = PlanWithShared(Cell(-20, 10, 0, 0.0f), 1);
    for (const ChunkPlacement& p : empty.Objects) EXPECT_FALSE(p.HasSpawn);
    // Reefs are still placed without a budget. Otherwise the loop above could pass merely because
    // the plan was empty.
    EXPECT_FALSE(OfKind(empty, ChunkPlacementKind::FloorG).empty());

    // Early missions see only jellyfish; stingrays from mission 6 on.
    for (int lon = 0; lon < 40; ++lon) {
        const ChunkPlan plan = PlanWithShared(Cell(-20, lon, 5), 1);
        for (const ChunkPlacement* c : OfKind(plan, ChunkPlacementKind::Creature)) {
            EXPECT_EQ(c->Template, "Prefab/Jelly");
            EXPECT_TRUE(c->Wanders);
            EXPECT_GE(c->ScaleFactor, 0.9f);
            EXPECT_LT(c->ScaleFactor, 2.0f);
        }
    }
    bool turtle = false;
    // Stops after the first plan with a turtle, but every turtle in that plan is still checked.
    for (int lon = 0; lon < 200 && !turtle; ++lon) {
        const ChunkPlan plan = PlanWithShared(Cell(-20, lon, 16), 1);
        for (const ChunkPlacement* c : OfKind(plan, ChunkPlacementKind::Creature)) {
            if (c->Template != "Prefab/Turtle0") continue;
            turtle = true;
            EXPECT_FALSE(c->Wanders);
            EXPECT_FALSE(c->SetsScale);
        }
    }
    // Without this the turtle checks would pass if none ever appeared in the 200 cells.
    EXPECT_TRUE(turtle);
}

TEST(ChunkPlan, BossLevelsKeepTheirReefsAndSkipHuntersAndCreatures) {
    ChunkPlanInput in = Cell(0, -150, 59);  // open ocean
    in.BossLevel = true;
    for (std::uint64_t seed = 1; seed < 40; ++seed) {
        const ChunkPlan p = PlanWithShared(in, seed);
        // Ordinary open ocean holds at most five reefs, so six or more proves that a boss level is
        // not thinned out even on an open ocean cell.
        EXPECT_GE(OfKind(p, ChunkPlacementKind::FloorG).size(), 6u);
        EXPECT_TRUE(OfKind(p, ChunkPlacementKind::Creature).empty());
        for (const ChunkPlacement& s : p.Sharks) EXPECT_EQ(s.Kind, ChunkPlacementKind::SilverShark);
    }
}

}  // namespace
}  // namespace shark
