#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>
#include <span>
#include <tuple>
#include <vector>

#include "SteeringFixture.h"
#include "platform/Log.h"
#include "platform/ecs/Jobs.h"
#include "render/SpritePose.h"
#include "schools/ClosestCrowd.h"
#include "schools/MoveBoidsJob.h"

namespace shark::test {
namespace {

// Absolute tolerance for values near one, such as unit axes. Positions that add up over several
// steps need a wider one, passed as the last argument.
constexpr float Eps = 1e-4f;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = Eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// ---- Free swimming --------------------------------------------------------------------------------

using FreeSwimming = SteeringFixture;

TEST_F(FreeSwimming, LoneFishKeepsItsHeadingAndSpeedAndLosesItsScale) {
    const glm::vec3 forward = glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f));
    const Entity fish = AddFish({5.0f, 0.0f, -3.0f}, forward, 0.5f);
    // Spawning leaves a scaled matrix; the first step must rebuild it as a pure rotation.
    LocalToWorld scaled = Fishes.GetComponent<LocalToWorld>(fish);
    // The three factors differ, so scale left on an axis, or axes swapped during the rebuild,
    // would show in the column lengths checked below.
    scaled.Value[0] *= 4.0f;
    scaled.Value[1] *= 7.0f;
    scaled.Value[2] *= 2.0f;
    Fishes.SetComponent(fish, scaled);

    Step(10);

    ExpectNear(ForwardOf(fish), forward);
    // Distance is steps times Dt times the fish's speed of 0.5 times the factor 90. Ten additions
    // gather rounding error, hence the looser 1e-3.
    ExpectNear(PositionOf(fish), glm::vec3(5.0f, 0.0f, -3.0f) + forward * (10 * Dt * 0.5f * 90.0f), 1e-3f);
    const glm::mat4 m = Fishes.GetComponent<LocalToWorld>(fish).Value;
    EXPECT_NEAR(glm::length(glm::vec3(m[0])), 1.0f, Eps);
    EXPECT_NEAR(glm::length(glm::vec3(m[1])), 1.0f, Eps);
    EXPECT_NEAR(glm::dot(glm::vec3(m[0]), glm::vec3(m[2])), 0.0f, Eps);
    ExpectNear(glm::vec3(m[1]), {0.0f, 1.0f, 0.0f});
}

TEST_F(FreeSwimming, FishAtOnePositionFeelNoSeparationOrCohesion) {
    // The two fish head along x and z, at right angles, so alignment would turn them wherever they
    // are and hide the terms under test.
    Settings->AlignmentWeight = 0.0f;
    // Separation alone, then cohesion alone (together they nearly cancel at short range). On the same
    // spot neither turns a fish; half a cell apart (still one cell) each does, so the term is on.
    for (const auto& [separation, cohesion] : {std::pair{1.0f, 0.0f}, std::pair{0.0f, 1.0f}}) {
        Settings->SeparationWeight = separation;
        Settings->CohesionWeight = cohesion;
        for (const auto& [second, turns] :
             {std::pair{glm::vec3(2.0f, 0.0f, 2.0f), false}, std::pair{glm::vec3(3.0f, 0.0f, 3.0f), true}}) {
            // Removes the previous pair, which would otherwise share the cell and add its own pull
            // or push.
            Fishes.DestroyAllEntities();
            const Entity a = AddFish({2.0f, 0.0f, 2.0f}, {1, 0, 0}, 0.0f);
            const Entity b = AddFish(second, {0, 0, 1}, 0.0f);
            Step();
            const float turnA = glm::length(ForwardOf(a) - glm::vec3(1, 0, 0));
            const float turnB = glm::length(ForwardOf(b) - glm::vec3(0, 0, 1));
            if (turns) {
                EXPECT_GT(turnA, 5e-3f) << separation;
                EXPECT_GT(turnB, 5e-3f) << separation;
            } else {
                // Exact zero is intended: the heading must come back bit for bit. It also catches
                // a zero offset being normalised, since the resulting NaN compares unequal to
                // zero.
                EXPECT_EQ(turnA, 0.0f) << separation;
                EXPECT_EQ(turnB, 0.0f) << separation;
            }
        }
    }
}

TEST_F(FreeSwimming, TimeScaleSlowsMovingAndTurning) {
    Settings->goToTargetsWeight = 3.0f;
    AddTarget({10.0f, 0.0f, 0.0f});
    auto oneFrame = [&](float scale) {
        // Each call sets its own scale, so neither run depends on what the one before left in this
        // static.
        BoidSystem::TimeScale = scale;
        const Entity fish = AddFish({0.0f, 0.0f, 0.0f}, {0, 0, 1});
        Step();
        const auto result = std::make_pair(PositionOf(fish), ForwardOf(fish));
        // The second run's fish must swim alone. A leftover neighbour would steer it and spoil the
        // ratio between the two runs.
        Fishes.DestroyEntity(fish);
        return result;
    };
    const auto [normalMove, normalHeading] = oneFrame(1.0f);
    const auto [slowMove, slowHeading] = oneFrame(0.05f);
    // The fish starts at the origin, so its position after one step is also its displacement.
    EXPECT_NEAR(glm::length(slowMove) / glm::length(normalMove), 0.05f, 1e-3f);
    // The sideways part of the new heading is the turn; at a twentieth of the time it is a twentieth.
    EXPECT_GT(normalHeading.x, 1e-3f);
    // Small turns grow almost in proportion to time, hence the wider tolerance. The check above
    // has already ruled out a zero divisor.
    EXPECT_NEAR(slowHeading.x / normalHeading.x, 0.05f, 2e-3f);
}

TEST_F(FreeSwimming, FishWithBoidZeroIsNotSteered) {
    // The last argument is the Boid value, here 0. Both fish share a spot, so the idle one would
    // be grouped with the swimmer if it were not left out.
    const Entity idle = AddFish({1.0f, 0.0f, 1.0f}, {1, 0, 0}, 1.0f, 0, 1, 0);
    const Entity swimmer = AddFish({1.0f, 0.0f, 1.0f}, {1, 0, 0});
    const glm::mat4 before = Fishes.GetComponent<LocalToWorld>(idle).Value;
    Step(3);
    EXPECT_EQ(Fishes.GetComponent<LocalToWorld>(idle).Value, before);
    EXPECT_NE(PositionOf(swimmer), glm::vec3(1.0f, 0.0f, 1.0f));
    // The count covers steered fish, so the idle one is missing from it although its entity still
    // exists.
    EXPECT_EQ(BoidSystem::NrOfBoidsAlive, 1);
}

TEST_F(FreeSwimming, TargetOnlyAttractsWithinThirtyUnitsOfTheRepresentative) {
    for (const auto& [distance, attracted] : {std::pair{29.0f, true}, std::pair{31.0f, false}}) {
        // Targets are entities too, so this also clears the one at 29 units, which would still
        // attract the fish in the 31 unit case.
        Fishes.DestroyAllEntities();
        AddTarget({distance, 0.0f, 0.0f});
        const Entity fish = AddFish({0.0f, 0.0f, 0.0f}, {0, 0, 1});
        Step();
        // The fish is alone and therefore its own representative. It starts along z with the
        // target on x, so a positive x means it has turned towards the target.
        EXPECT_EQ(ForwardOf(fish).x > 1e-4f, attracted) << distance;
    }
}

TEST_F(FreeSwimming, TerrainPushIsUpwardsWithinItsDistance) {
    ECSController::SetTerrainY(0.0f);
    // Switches off the other vertical term, so a change in the heading's y can come from the
    // terrain push alone.
    Settings->maintainYWeight = 0.0f;
    const Entity below = AddFish({0.0f, -5.0f, 0.0f}, {0, 0, 1});
    // Fifty units below the terrain is out of the push's reach, while five is within it. The 100
    // units along x put this fish in a different cell from the first.
    const Entity far = AddFish({100.0f, -50.0f, 0.0f}, {0, 0, 1});
    Step();
    EXPECT_GT(ForwardOf(below).y, 0.0f);
    EXPECT_EQ(ForwardOf(far).y, 0.0f);
}

TEST_F(FreeSwimming, StepsKeepTheRenderersPoseInStepWithTheMatrixAtEitherLaneWidth) {
    // 45 fish in a loose school (runs that fill neither four nor eight lanes), a third of them without a
    // pose; the steering writes each pose from the very matrix it stores.
    std::vector<Entity> fish;
    for (int i = 0; i < 45; ++i) {
        const float a = 0.7f * static_cast<float>(i);
        const Entity e = AddFish({std::cos(a) * 6.0f, 0.5f * static_cast<float>(i % 3), std::sin(a) * 6.0f},
                                 {std::sin(a), 0.0f, std::cos(a)});
        // Fish 0, 3, 6 and so on get no pose, so one step has to handle both kinds.
        if (i % 3 != 0) Fishes.AddComponent(e, SpritePose{});
        fish.push_back(e);
    }
    for (bool wide : {false, true}) {
        MoveBoidsJob::WideLanes = wide;
        Step(3);
        for (const Entity e : fish) {
            if (!Fishes.HasComponent<SpritePose>(e)) continue;
            const SpritePose pose = Fishes.GetComponent<SpritePose>(e);
            const SpritePose expected = SpritePose::Of(Fishes.GetComponent<LocalToWorld>(e));
            // Compares bytes and not values, so even 0.0 against -0.0 counts as a difference. That
            // holds only if the pose comes from the same matrix bits that were stored.
            ASSERT_EQ(std::memcmp(&pose, &expected, sizeof pose), 0)
                << "wide " << wide << " fish " << e.Index;
        }
    }
    MoveBoidsJob::WideLanes = true;
}

// ---- Obstacles: kills and crowd reports -----------------------------------------------------------

class Obstacles : public SteeringFixture {
protected:
    void SetUp() override {
        SteeringFixture::SetUp();
        _kills = BoidSystem::FishKilled.Add([this](const BoidKilled& kill) { Kills.push_back(kill); });
        _crowds = BoidSystem::MaxBoidsForPosition.Add([this](int num, glm::vec3 pos, glm::vec3 opos) {
            Crowds.push_back({num, pos, opos});
        });
    }
    void TearDown() override {
        BoidSystem::FishKilled.Remove(_kills);
        BoidSystem::MaxBoidsForPosition.Remove(_crowds);
    }
    std::vector<BoidKilled> Kills;
    std::vector<MaxBoids> Crowds;

private:
    HandlerId _kills = 0;
    HandlerId _crowds = 0;
};

TEST_F(Obstacles, FishWithinKillRadiusOfItsCellsObstacleDiesAtPlayback) {
    AddObstacle({4.0f, 0.0f, 4.0f});
    // Speed 0 holds the fish still, so the reported position can be compared with the spawn point.
    // It lies 0.5 from the obstacle and the spared fish lies 2, so the default radius must fall
    // between them.
    const Entity eaten = AddFish({4.5f, 0.0f, 4.0f}, {0, 0, 1}, 0.0f, 3, 7);
    const Entity spared = AddFish({6.0f, 0.0f, 4.0f}, {0, 0, 1}, 0.0f, 3, 7);
    Step();
    ASSERT_EQ(Kills.size(), 1u);
    // The event passes group before type, while AddFish takes type before group. The distinct
    // values 7 and 3 would expose a swap.
    EXPECT_EQ(Kills[0].group, 7);
    EXPECT_EQ(Kills[0].type, 3);
    ExpectNear(Kills[0].pos, {4.5f, 0.0f, 4.0f});
    EXPECT_FALSE(Fishes.Exists(eaten));
    EXPECT_TRUE(Fishes.Exists(spared));
}

TEST_F(Obstacles, FrameKillsListEaterTypeAndPlaceInTheOrderTheyAreRaised) {
    const Entity west = AddObstacle({4.0f, 0.0f, 4.0f});
    const Entity east = AddObstacle({44.0f, 0.0f, 44.0f});
    AddFish({4.5f, 0.0f, 4.0f}, {0, 0, 1}, 0.0f, 3, 1, 42);    // beside west
    AddFish({6.0f, 0.0f, 4.0f}, {0, 0, 1}, 0.0f, 0, 1, 42);    // two units off west: spared
    AddFish({44.0f, 0.0f, 44.5f}, {0, 0, 1}, 0.0f, 2, 3, 42);  // beside east
    AddFish({44.5f, 0.0f, 44.0f}, {0, 0, 1}, 0.0f, 1, 2, 43);  // beside east, in the second simulation
    Step();

    struct Row {
        int group;
        int type;
        glm::vec3 pos;
        Entity eater;
    };
    const Row expected[] = {
        {1, 3, {4.5f, 0.0f, 4.0f}, west},
        {3, 2, {44.0f, 0.0f, 44.5f}, east},
        {2, 1, {44.5f, 0.0f, 44.0f}, east},
    };
    const std::span<const BoidKilled> frame = Steering().FrameKills();
    ASSERT_EQ(frame.size(), std::size(expected));
    ASSERT_EQ(Kills.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frame[i].group, expected[i].group);
        EXPECT_EQ(frame[i].type, expected[i].type);
        ExpectNear(frame[i].pos, expected[i].pos);
        EXPECT_EQ(frame[i].eater, expected[i].eater);
        // The listeners got the same records, in the same order.
        EXPECT_EQ(Kills[i].group, frame[i].group);
        EXPECT_EQ(Kills[i].eater, frame[i].eater);
    }

    Step();  // a frame without kills starts an empty list
    EXPECT_TRUE(Steering().FrameKills().empty());
}

TEST_F(Obstacles, KillNeedsTheCellToQualifyForFlight) {
    // One big cell; its representative (the first fish) lies beyond the flight distance, so the cell
    // does not flee and nobody in it is eaten, even a fish right next to the obstacle.
    Controller->CellSizeVaried = 50.0f;
    // The representative is about 28.3 units from the obstacle (20 along each of x and z), well
    // beyond 5, while the close fish is 0.5 away.
    Settings->avoidDistanceObstacles = 5.0f;
    AddObstacle({10.0f, 0.0f, 10.0f});
    // Has to be added first: the lowest index represents the cell, and swapping the two fish would
    // make the cell flee and the close one die.
    const Entity representative = AddFish({30.0f, 0.0f, 30.0f}, {0, 0, 1}, 0.0f);
    const Entity close = AddFish({10.5f, 0.0f, 10.0f}, {0, 0, 1}, 0.0f);
    Step();
    EXPECT_TRUE(Kills.empty());
    EXPECT_TRUE(Fishes.Exists(close));
    EXPECT_TRUE(Fishes.Exists(representative));
}

TEST_F(Obstacles, OnlyTheCellsNearestObstacleKills) {
    Controller->CellSizeVaried = 50.0f;
    AddObstacle({10.0f, 0.0f, 10.0f});  // nearest to the representative
    AddObstacle({30.5f, 0.0f, 30.0f});
    AddFish({8.0f, 0.0f, 10.0f}, {0, 0, 1}, 0.0f);  // representative, 2 units off: not eaten
    // Half a unit from the second obstacle but about 28.3 from the first. The representative is 2
    // units from the first and about 30 from the second, so the whole cell is measured against the
    // first and this fish lives.
    const Entity besideOther = AddFish({30.0f, 0.0f, 30.0f}, {0, 0, 1}, 0.0f);
    Step();
    EXPECT_TRUE(Kills.empty());
    EXPECT_TRUE(Fishes.Exists(besideOther));
}

TEST_F(Obstacles, KillsAreRecordedEvenWithoutListeners) {
    BoidSystem::FishKilled.Clear();
    AddObstacle({0.0f, 0.0f, 0.0f});
    const Entity fish = AddFish({0.5f, 0.0f, 0.5f}, {0, 0, 1}, 0.0f);
    Step();
    EXPECT_FALSE(Fishes.Exists(fish));
}

TEST_F(Obstacles, CrowdReportsNeedSixFishAndTheObstacleWhoseTurnItIs) {
    // No fish may be eaten here, since a death would bring a group of six below the reporting
    // minimum.
    Settings->obstacleKillRadius = 0.0f;
    AddObstacle({4.0f, 0.0f, 4.0f});    // index 0
    AddObstacle({44.0f, 0.0f, 44.0f});  // index 1
    // Five fish right beside obstacle 0: too few to report.
    for (int i = 0; i < 5; ++i) AddFish({4.5f + 0.1f * i, 0.0f, 5.0f}, {0, 0, 1}, 0.0f);
    // Six fish in a cell further from obstacle 0, and six near obstacle 1.
    for (int i = 0; i < 6; ++i) AddFish({12.5f + 0.1f * i, 0.0f, 4.0f}, {0, 0, 1}, 0.0f);
    for (int i = 0; i < 6; ++i) AddFish({45.0f + 0.1f * i, 0.0f, 44.5f}, {0, 0, 1}, 0.0f);

    Step();  // obstacle 0's turn
    // The six fish beside obstacle 1 are crowded as well, but their obstacle is not the one being
    // checked this step, so one report comes out and not two.
    ASSERT_EQ(Crowds.size(), 1u);
    EXPECT_EQ(Crowds[0].num, 6);
    ExpectNear(Crowds[0].opos, {4.0f, 0.0f, 4.0f});
    ExpectNear(Crowds[0].pos, {12.5f, 0.0f, 4.0f});  // the cell's fish nearest its obstacle
    EXPECT_EQ(Steering().ObstacleCheck(), 1);

    Crowds.clear();
    Step();  // obstacle 1's turn
    ASSERT_EQ(Crowds.size(), 1u);
    ExpectNear(Crowds[0].opos, {44.0f, 0.0f, 44.0f});
    // The turn wraps: with two obstacles, index 1 is followed by 0.
    EXPECT_EQ(Steering().ObstacleCheck(), 0);
}

TEST_F(Obstacles, CrowdReportsKeepTheSmallestDistanceBelowTheFlightRange) {
    Settings->obstacleKillRadius = 0.0f;
    AddObstacle({0.0f, 0.0f, 0.0f});
    // Two crowded cells; the one with a fish nearer the obstacle wins.
    for (int i = 0; i < 6; ++i) AddFish({-20.5f, 0.0f, 1.0f + i}, {0, 0, 1}, 0.0f);
    for (int i = 0; i < 6; ++i) AddFish({9.0f, 0.0f, 1.0f + 0.5f * i}, {0, 0, 1}, 0.0f);
    Step();
    ASSERT_EQ(Crowds.size(), 1u);
    ExpectNear(Crowds[0].pos, {9.0f, 0.0f, 1.0f});

    // The representative inside the flight range reports its own distance; a cell whose fish all lie at
    // the range or beyond reports nothing, although the cell flees.
    Settings->avoidDistanceObstacles = 10.0f;
    Controller->CellSizeVaried = 40.0f;
    for (const auto& [first, raised] : {std::pair{9.0f, true}, std::pair{10.0f, false}}) {
        // Clears the obstacle along with the fish, which is why the loop adds it again.
        Fishes.DestroyAllEntities();
        Crowds.clear();
        AddObstacle({0.0f, 0.0f, 0.0f});
        AddFish({first, 0.0f, 0.0f}, {0, 0, 1}, 0.0f);
        // These six lie at 11 to 16, all beyond the range of 10, so the representative alone can
        // supply a distance. At 9 it does; at exactly 10 it does not, because the comparison is
        // strict.
        for (int i = 0; i < 6; ++i) AddFish({11.0f + i, 0.0f, 0.0f}, {0, 0, 1}, 0.0f);
        Step();
        // Asserted and not merely expected, because the next lines index the list.
        ASSERT_EQ(Crowds.size(), raised ? 1u : 0u) << first;
        if (raised) {
            ExpectNear(Crowds[0].pos, {first, 0.0f, 0.0f});
        }
    }
}

TEST_F(Obstacles, ObstacleTurnAdvancesOncePerPartitionAndStaysZeroWithoutObstacles) {
    AddFish({0.0f, 0.0f, 0.0f});
    // The last argument gives this fish a different Boid value, which puts it in a partition of
    // its own although it shares the first fish's position.
    AddFish({0.0f, 0.0f, 0.0f}, {0, 0, 1}, 1.0f, 0, 1, 7);
    Step();
    EXPECT_EQ(Steering().ObstacleCheck(), 0);
    for (int i = 0; i < 3; ++i) AddObstacle({500.0f + 10 * i, 0.0f, 0.0f});
    Step();  // two partitions: 0 -> 1 -> 2
    EXPECT_EQ(Steering().ObstacleCheck(), 2);
    Step();  // 2 -> 0 -> 1
    EXPECT_EQ(Steering().ObstacleCheck(), 1);
    // Obstacles are counted once and not once per partition, while the living fish are summed over
    // both partitions.
    EXPECT_EQ(BoidSystem::NrOfObstacles, 3);
    EXPECT_EQ(BoidSystem::NrOfBoidsAlive, 2);
}

TEST(ClosestCrowd, ClosestWithinRangeWinsAndTiesGoToTheLowestIndexWhoeverOffered) {
    // Offers from the job workers in no particular order: 1000 fish at distances 1000 - i % 500, so
    // fish 499 and 999 tie at the smallest, 501; a NaN distance and one out of range never win.
    const float nan = std::nanf("");
    for (int workers : {1, 4}) {
        Jobs::ScopedWorkerCount scope(workers);
        ClosestCrowd crowd;
        // Reads the worker count, so it has to come after the scope that changes it and before any
        // writer makes an offer.
        crowd.Reserve(Jobs::WorkerCount());
        const ClosestCrowd::Writer writer = crowd.AsWriter();
        Jobs::ParallelFor(1000, 16, [&](int begin, int end) {
            // Runs backwards so that, inside a batch, higher indices are offered first and the
            // result cannot lean on arrival in index order.
            for (int i = end - 1; i >= begin; --i)
                writer.Offer(
                    i, MaxBoids{i, glm::vec3(1000.0f - static_cast<float>(i % 500), 0, 0), glm::vec3(0)});
        });
        // Comparisons with NaN are false, so a test written the wrong way round could let this
        // offer in or let it block later ones.
        writer.Offer(2000, MaxBoids{1, glm::vec3(nan), glm::vec3(0)});
        MaxBoids best;
        // The limit is a squared distance: 501 squared is 251001, below 360000. Fish 499 and 999
        // tie there and the lower index wins.
        ASSERT_TRUE(crowd.Take(600.0f * 600.0f, best));
        EXPECT_EQ(best.num, 499);
        EXPECT_FALSE(crowd.Take(600.0f * 600.0f, best)) << "taking forgets every offer";
        // An offer of 700 with nothing nearer: the range test must refuse it even though it is the
        // best one held.
        writer.Offer(3, MaxBoids{3, glm::vec3(700.0f, 0, 0), glm::vec3(0)});
        EXPECT_FALSE(crowd.Take(600.0f * 600.0f, best));
    }
}

// ---- Cells ----------------------------------------------------------------------------------------

TEST(CellKeys, CollidingCellsShareAKey) {
    const float c = 8.0f;
    const glm::vec3 none(0.0f);
    // The extra unit keeps the point clear of the cell border, where rounding could move it to the
    // neighbour.
    auto at = [&](int column, int row) { return glm::vec3(column * c + 1.0f, 0.0f, row * c + 1.0f); };
    // (column x, row z) and (x + 1000, z - 1) of one type; (x, z) of type k + 1 and (x, z + 100) of k.
    EXPECT_EQ(BoidSystem::CellKey(at(3, 5), 2, none, c), BoidSystem::CellKey(at(1003, 4), 2, none, c));
    EXPECT_EQ(BoidSystem::CellKey(at(3, 5), 3, none, c), BoidSystem::CellKey(at(3, 105), 2, none, c));
    EXPECT_NE(BoidSystem::CellKey(at(3, 5), 2, none, c), BoidSystem::CellKey(at(4, 5), 2, none, c));
    // Coordinates are rounded down, not towards zero: -0.5 falls in column -1 and row -1.
    // Truncation would merge the cells on both sides of an axis.
    EXPECT_EQ(BoidSystem::CellKey({-0.5f, 0.0f, -0.5f}, 0, none, c), -1000 - 1);
    // The height plays no part; the offset slides the grid.
    EXPECT_EQ(BoidSystem::CellKey({1, 0, 1}, 0, none, c), BoidSystem::CellKey({1, 90, 1}, 0, none, c));
    // The offset is added before dividing: 1 - 2 = -1 falls in column -1. Its y of 7 has no
    // effect.
    EXPECT_EQ(BoidSystem::CellKey({1, 0, 1}, 0, {-2, 7, 0}, c), -1);
}

using Cells = SteeringFixture;

TEST_F(Cells, FishInCollidingCellsFormOneCell) {
    // Fish a and b both get key 1000; fish c and d both get 100000, one through its row and the
    // other through its type.
    const Entity a = AddFish({1.0f, 0.0f, 9.0f}, {0, 0, 1}, 0.0f);       // column 0, row 1
    const Entity b = AddFish({8001.0f, 0.0f, 1.0f}, {0, 0, 1}, 0.0f);    // column 1000, row 0
    const Entity c = AddFish({1.0f, 0.0f, 801.0f}, {0, 0, 1}, 0.0f, 0);  // column 0, row 100, type 0
    const Entity d = AddFish({1.0f, 0.0f, 1.0f}, {0, 0, 1}, 0.0f, 1);    // column 0, row 0, type 1
    (void)b, (void)c, (void)d;
    Step();
    {
        // There is one entry per partition. indicesOfCells maps a fish to its cell's
        // representative, and the counts and sums are read at that representative's index.
        const auto& cell = Steering().Cells().at(0);
        EXPECT_EQ(cell.indicesOfCells[0], 0);
        EXPECT_EQ(cell.indicesOfCells[1], 0);
        EXPECT_EQ(cell.nrOfBoidsOnCells[0], 2);
        EXPECT_EQ(cell.indicesOfCells[2], 2);
        EXPECT_EQ(cell.indicesOfCells[3], 2);
        EXPECT_EQ(cell.nrOfBoidsOnCells[2], 2);
        // Floats near 8002 are about 0.0005 apart, more than the tolerance, so the x sum has to be
        // exact.
        ExpectNear(glm::vec3(cell.sumOfPositionsOnCells[0]), glm::vec3(8002.0f, 0.0f, 10.0f));
    }
    // The next frame's containers are this frame's, not the ones read before.
    Fishes.DestroyEntity(a);
    Step();
    const auto& cell = Steering().Cells().at(0);
    ASSERT_EQ(cell.indicesOfCells.size(), 3u);
    // Removing a fish may reorder the rest, so the counts are compared as a set: b is now alone
    // with 1, while c and d each see 2.
    std::multiset<int> counts;
    for (int i = 0; i < 3; ++i) counts.insert(cell.nrOfBoidsOnCells[cell.indicesOfCells[i]]);
    EXPECT_EQ(counts, (std::multiset<int>{1, 2, 2}));
}

TEST_F(Cells, CellsSpanningSeveralBlocksOfFishAreOneCellEach) {
    // Two cells whose fish alternate over more than two grouping blocks: each is one cell with its
    // lowest fish as representative, every fish's count and sums included.
    constexpr int PerCell = CellsData::GroupBlock + 300;
    for (int i = 0; i < PerCell; ++i) {
        AddFish({1.0f, 0.0f, 1.0f}, {0, 0, 1}, 0.0f);
        AddFish({9.0f, 0.0f, 1.0f}, {1, 0, 0}, 0.0f);
    }
    Step();
    const auto& cell = Steering().Cells().at(0);
    EXPECT_EQ(cell.nrOfBoidsOnCells[0], PerCell);
    EXPECT_EQ(cell.nrOfBoidsOnCells[1], PerCell);
    // Even indices belong to the first cell. The samples are the first fish after the
    // representative, the first of the third block and the last one; the odd samples below do the
    // same for the second cell.
    for (int i : {2, 2 * CellsData::GroupBlock, 2 * PerCell - 2}) EXPECT_EQ(cell.indicesOfCells[i], 0) << i;
    for (int i : {3, 2 * CellsData::GroupBlock + 1, 2 * PerCell - 1})
        EXPECT_EQ(cell.indicesOfCells[i], 1) << i;
    ExpectNear(glm::vec3(cell.sumOfPositionsOnCells[0]), glm::vec3(PerCell, 0.0f, PerCell));
    ExpectNear(glm::vec3(cell.sumOfDirectionsOnCells[1]), glm::vec3(PerCell, 0.0f, 0.0f));
}

TEST_F(Cells, NearestPositionScanKeepsTheLowerIndexOnTies) {
    const std::vector<glm::vec3> none;
    const ClosestPosition empty = BoidSystem::CalculateIndexOfClosestPosition(none, glm::vec3(1.0f));
    // Without positions the index is -1 and the distance 0, so a caller has to check the index
    // before treating 0 as a hit.
    EXPECT_EQ(empty.nearestPositionIndex, -1);
    EXPECT_EQ(empty.sqDistanceToNearest, 0.0f);
    const std::vector<glm::vec3> list = {{5, 0, 0}, {-2, 0, 0}, {2, 0, 0}};
    const ClosestPosition tie = BoidSystem::CalculateIndexOfClosestPosition(list, glm::vec3(0.0f));
    // Indices 1 and 2 both lie at squared distance 4; a replacement needs a strictly smaller
    // distance.
    EXPECT_EQ(tie.nearestPositionIndex, 1);
    EXPECT_EQ(tie.sqDistanceToNearest, 4.0f);
}

TEST_F(Cells, RetainedContainersAreFreedWhenTheSystemHasNothingToDo) {
    const Entity a = AddFish({0.0f, 0.0f, 0.0f});
    AddFish({0.0f, 0.0f, 0.0f}, {0, 0, 1}, 1.0f, 0, 1, 9);
    Step();
    // Two Boid values give two partitions, each with its own set of containers.
    EXPECT_EQ(Steering().Cells().size(), 2u);
    EXPECT_GT(Steering().RetainedBytes(), 0u);
    Fishes.DestroyAllEntities();
    (void)a;
    Step();
    EXPECT_TRUE(Steering().Cells().empty());
    EXPECT_EQ(BoidSystem::NrOfBoidsAlive, 0);
}

TEST(CellPool, RoomIsTwiceTheCellsAQuarterOfTheFishAtLeastAndNeverMoreThanTheFish) {
    struct Case {
        int fish, cells, room;
    };
    for (const Case& c : {Case{8192, 64, 2048}, Case{8192, 3000, 6000}, Case{8192, 5000, 8192},
                          Case{8192, 8192, 8192}, Case{100, 3, 100}, Case{2000, 10, 500}}) {
        SCOPED_TRACE(testing::Message() << c.fish << " fish, " << c.cells << " cells");
        CellsData cells;
        cells.Resize(c.fish, 0, 0);
        cells.ReserveCells(c.cells);
        EXPECT_EQ(cells.cellCapacity, c.room);
        EXPECT_EQ(cells.cellRecords.size(), static_cast<std::size_t>(c.room));
        // Room kept: fewer cells do not reallocate.
        cells.ReserveCells(c.cells / 2);
        EXPECT_EQ(cells.cellCapacity, c.room);
    }
}

TEST(CellPool, ShrinksOnlyAfterALongStretchBelowAQuarter) {
    // 8,192 fish in 3,000 cells: room for 6,000. Then frames with `used` cells: below 1,500 for
    // SparePatience frames in a row, the pool shrinks to twice that (a quarter of the fish at least).
    struct Case {
        int used, roomAfter;
    };
    for (const Case& c : {Case{100, 2048}, Case{1499, 2998}, Case{1500, 6000}, Case{5000, 6000}}) {
        SCOPED_TRACE(c.used);
        CellsData cells;
        cells.Resize(8192, 0, 0);
        cells.ReserveCells(3000);
        for (int call = 1; call < World::SparePatience; ++call) {
            cells.cellsUsed = c.used;
            ASSERT_FALSE(cells.ReleaseSpare(World::SparePatience));
        }
        EXPECT_EQ(cells.cellCapacity, 6000);
        cells.cellsUsed = c.used;
        EXPECT_EQ(cells.ReleaseSpare(World::SparePatience), c.roomAfter != 6000);
        EXPECT_EQ(cells.cellCapacity, c.roomAfter);
    }
    {
        // The busiest frame of the stretch is what the pool keeps room for.
        CellsData cells;
        cells.Resize(8192, 0, 0);
        cells.ReserveCells(3000);
        bool released = false;
        for (int call = 0; call < World::SparePatience; ++call) {
            cells.cellsUsed = call % 2 != 0 ? 1400 : 100;
            released |= cells.ReleaseSpare(World::SparePatience);
        }
        EXPECT_TRUE(released);
        EXPECT_EQ(cells.cellCapacity, 2800);
    }
    // The fish arrays too, once the fish are far fewer; a frame at a quarter or more starts over.
    CellsData cells;
    cells.Resize(8192, 0, 0);
    cells.ReserveCells(64);
    const std::size_t big = cells.Bytes();
    bool released = false;
    for (int call = 0; call < World::SparePatience; ++call) {
        const bool many = call == 150;
        cells.Resize(many ? 2048 : 100, 0, 0);
        cells.cellsUsed = many ? 600 : 10;
        released |= cells.ReleaseSpare(World::SparePatience);
    }
    EXPECT_FALSE(released);
    for (int call = 0; call < World::SparePatience && !released; ++call) {
        cells.Resize(100, 0, 0);
        cells.cellsUsed = 10;
        released = cells.ReleaseSpare(World::SparePatience);
    }
    EXPECT_TRUE(released);
    EXPECT_LT(cells.Bytes(), big / 4);
    EXPECT_EQ(cells.fishCells.size(), 100u);
}

TEST_F(Cells, PartitionGoneForAWhileGivesItsContainersBack) {
    std::vector<Entity> nines;
    for (int i = 0; i < 3000; ++i)
        nines.push_back(AddFish({8.0f * (i % 60), 0.0f, 8.0f * (i / 60)}, {0, 0, 1}, 0.0f, 0, 1, 9));
    const Entity stays = AddFish({0.0f, 0.0f, 0.0f}, {0, 0, 1}, 0.0f);
    Step();
    ASSERT_EQ(Steering().Cells().size(), 2u);
    const std::size_t both = Steering().RetainedBytes();
    for (Entity e : nines) Fishes.DestroyEntity(e);
    Step(World::SparePatience - 1);
    EXPECT_EQ(Steering().Cells().size(), 2u);
    Step();
    EXPECT_EQ(Steering().Cells().size(), 1u);
    EXPECT_LT(Steering().RetainedBytes(), both / 4);
    EXPECT_EQ(PositionOf(stays), glm::vec3(0.0f));
}

TEST_F(Cells, PoolGrownMidRunSteersAsAFreshOne) {
    // First frame: every fish in a few cells. Then the same fish spread one to a cell, more than the
    // pool holds: the frame grows it and groups again, and steers the fish as a steering that never saw
    // the first frame.
    constexpr int N = 3000;
    std::vector<Entity> fish;
    for (int i = 0; i < N; ++i) fish.push_back(AddFish({0.5f * (i % 4), 0.0f, 1.0f}, {1, 0, 1}, 1.0f));
    Step();
    const auto spread = [](int i) {
        return Heading({8.0f * (i % 60) + 1.0f, 0.0f, 8.0f * (i / 60) + 1.0f}, {i % 3 - 1.0f, 0.0f, 1.0f});
    };
    for (int i = 0; i < N; ++i) Fishes.SetComponent(fish[static_cast<std::size_t>(i)], spread(i));
    Step();

    World fresh;
    SystemGroup group(fresh);
    group.AddSystem<BoidSystem>();
    group.AddSystem<EndSimulationEntityCommandBufferSystem>();
    std::vector<Entity> again;
    for (int i = 0; i < N; ++i) {
        const Entity e = fresh.CreateEntity();
        fresh.AddComponent(e, spread(i));
        fresh.SetSharedComponent(e, Boid{42});
        fresh.AddComponent(e, Fishes.GetComponent<BoidGroup>(fish[static_cast<std::size_t>(i)]));
        again.push_back(e);
    }
    group.Update();
    for (int i = 0; i < N; i += 7) {
        const LocalToWorld& a = Fishes.GetComponent<LocalToWorld>(fish[static_cast<std::size_t>(i)]);
        const LocalToWorld& b = fresh.GetComponent<LocalToWorld>(again[static_cast<std::size_t>(i)]);
        ASSERT_EQ(std::memcmp(&a.Value, &b.Value, sizeof a.Value), 0) << i;
    }
}

TEST_F(Cells, NoControllerSettingsMeansNoSteeringAndOneWarning) {
    LogCapture log;
    Controller->flockSettings = Ref<ECSFlockSettings>();
    const Entity fish = AddFish({0.0f, 0.0f, 0.0f});
    // Two steps, so that a warning repeated every frame would be counted twice.
    Step(2);
    EXPECT_EQ(PositionOf(fish), glm::vec3(0.0f));
    EXPECT_EQ(log.Count("[fishes] no ECSController"), 1);
}

// ---- Determinism ----------------------------------------------------------------------------------

class Determinism : public SteeringFixture {
protected:
    // A fresh world and steering each time, so nothing carries over between runs but the settings.
    std::uint64_t Run(int workers) {
        Jobs::ScopedWorkerCount scope(workers);
        World world;
        SystemGroup group(world);
        group.AddSystem<BoidSystem>();
        group.AddSystem<EndSimulationEntityCommandBufferSystem>();
        ECSController::SetTerrainY(0.0f);
        std::uint32_t seed = 12345;
        auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / 16777216.0f;
        };
        for (int school = 0; school < 12; ++school) {
            const glm::vec2 home(80.0f * (school % 4), 80.0f * (school / 4));
            for (int i = 0; i < 400; ++i) {
                const glm::vec3 p(home.x + next() * 40 - 20, next() * 4 - 2, home.y + next() * 40 - 20);
                const Entity e = world.CreateEntity();
                world.AddComponent(e, Heading(p, {next() - 0.5f, 0.0f, next() - 0.5f}));
                world.SetSharedComponent(e, Boid{school % 3 == 0 ? 7 : 42});
                world.AddComponent(e, BoidGroup{school, school % 5, 0.6f + next(), home.x, home.y, 0.5f});
            }
        }
        for (const glm::vec3& p : {glm::vec3(40, 0, 40), glm::vec3(200, 0, 100)}) {
            const Entity e = world.CreateEntity();
            world.AddComponent(e, LocalToWorld::FromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, p));
            world.AddComponent<BoidObstacle>(e);
        }
        const Entity target = world.CreateEntity();
        world.AddComponent(target, LocalToWorld::FromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {120, 0, 60}));
        world.AddComponent<BoidTarget>(target);

        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&](const void* p, std::size_t n) {
            const auto* b = static_cast<const unsigned char*>(p);
            for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
        };
        int events = 0;
        const HandlerId kills = BoidSystem::FishKilled.Add([&](const BoidKilled& k) {
            const int g = k.group;
            const int t = k.type;
            const glm::vec3 pos = k.pos;
            ++events;
            mix(&g, sizeof g);
            mix(&t, sizeof t);
            mix(&pos, sizeof pos);
        });
        const HandlerId crowds = BoidSystem::MaxBoidsForPosition.Add([&](int n, glm::vec3 pos, glm::vec3 o) {
            ++events;
            mix(&n, sizeof n);
            mix(&pos, sizeof pos);
            mix(&o, sizeof o);
        });
        for (int frame = 0; frame < 30; ++frame) {
            Controller->Advance(frame / 60.0);
            group.Update();
        }
        BoidSystem::FishKilled.Remove(kills);
        BoidSystem::MaxBoidsForPosition.Remove(crowds);
        EXPECT_GT(events, 0);  // the run must exercise kills or crowd reports to mean anything
        auto q = world.Query().Read<LocalToWorld>().Read<BoidGroup>().Build();
        q.ForEach<const LocalToWorld>([&](const LocalToWorld& t) { mix(&t.Value, sizeof t.Value); });
        const int alive = q.CalculateEntityCount();
        mix(&alive, sizeof alive);
        return h;
    }
};

TEST_F(Determinism, SameStateOnOneAndOnAllWorkers) {
    Settings->movementSpeedRandom1 = 0.7f;
    Settings->movementSpeedRandom3 = 1.3f;
    Settings->obstacleKillRadius = 3.0f;
    const std::uint64_t single = Run(1);
    const std::uint64_t all = Run(0);
    const std::uint64_t again = Run(4);
    EXPECT_EQ(single, all);
    EXPECT_EQ(single, again);
}

TEST_F(Determinism, SameStateWithFourAndWithEightLanes) {
    // Runs of every length meet padded lanes at both widths; kills and crowds are part of the state.
    Settings->obstacleKillRadius = 3.0f;
    // One worker in both runs leaves the lane width as the only difference.
    MoveBoidsJob::WideLanes = false;
    const std::uint64_t four = Run(1);
    MoveBoidsJob::WideLanes = true;
    const std::uint64_t eight = Run(1);
    EXPECT_EQ(four, eight);
}

}  // namespace
}  // namespace shark::test
