/*
 * Builds queries from required and excluded components and checks which entities they select, how
 * they hand out indices and whether writes reach storage. The fixture makes one entity per
 * component combination, so a wrong match shows up as a wrong set of ids. Results are sorted
 * before they are compared, because the order within a query follows storage and isn't part of
 * what those tests check. The parallel test uses its own larger world and relies on entity indices
 * staying the same from one pass to the next while nothing is added, removed or moved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TestComponents.h"
#include "platform/ecs/EntityPrototype.h"
#include "platform/ecs/World.h"

namespace shark::test {
namespace {

// Four kinds of entity, so every query below must pick exactly the right ones.
class QueryFixture : public testing::Test {
protected:
    void SetUp() override {
        Moving = Make(EntityPrototype().Add(Position{}).Add(Velocity{}));
        Still = Make(EntityPrototype().Add(Position{}));
        FrozenMoving = Make(EntityPrototype().Add(Position{}).Add(Velocity{}).Add<Frozen>());
        Healthy = Make(EntityPrototype().Add(Health{3}).Add(Velocity{}));
    }
    // Creates one entity through the bulk call and returns its id.
    Entity Make(const EntityPrototype& p) {
        std::vector<Entity> out;
        world.CreateEntities(p, 1, &out);
        return out[0];
    }
    std::vector<Entity> Matched(const EntityQuery& q) {
        std::vector<Entity> out;
        q.ToEntityArray(out);
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<Entity> Sorted(std::vector<Entity> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    World world;
    Entity Moving, Still, FrozenMoving, Healthy;
};

TEST_F(QueryFixture, RequiredAndExcludedComponentsSelectExactlyTheMatchingEntities) {
    struct Case {
        const char* Name;
        EntityQuery Query;
        std::vector<Entity> Expected;
    };
    std::vector<Case> cases;
    cases.push_back({"position", world.Query().Read<Position>().Build(), {Moving, Still, FrozenMoving}});
    cases.push_back({"position+velocity",
                     world.Query().Read<Position>().Write<Velocity>().Build(),
                     {Moving, FrozenMoving}});
    cases.push_back({"velocity without frozen",
                     world.Query().Write<Velocity>().Without<Frozen>().Build(),
                     {Moving, Healthy}});
    cases.push_back({"tag only", world.Query().With<Frozen>().Build(), {FrozenMoving}});
    cases.push_back(
        {"position without velocity", world.Query().Read<Position>().Without<Velocity>().Build(), {Still}});
    // No entity here has Marked, so the query must come out empty instead of ignoring the unknown
    // requirement.
    cases.push_back({"never used type", world.Query().Read<Position>().With<Marked>().Build(), {}});
    for (const Case& c : cases) {
        EXPECT_EQ(Matched(c.Query), Sorted(c.Expected)) << c.Name;
        // The count is computed separately from the id array, so both paths are held to the same
        // expectation.
        EXPECT_EQ(c.Query.CalculateEntityCount(), int(c.Expected.size())) << c.Name;
    }
}

TEST_F(QueryFixture, QueryFollowsArchetypesCreatedAfterIt) {
    EntityQuery q = world.Query().Write<Velocity>().Without<Frozen>().Build();
    // Moving and Healthy match at first. Then Moving gains Frozen and drops out, Still gains
    // Velocity and joins, and Healthy changes archetype but stays.
    EXPECT_EQ(q.CalculateEntityCount(), 2);
    world.AddComponent<Frozen>(Moving);
    world.AddComponent(Still, Velocity{});
    world.AddComponent<Marked>(Healthy);  // a new archetype that still matches
    EXPECT_EQ(Matched(q), Sorted({Still, Healthy}));
}

TEST_F(QueryFixture, ForEachWritesThroughToStorageAndPassesQueryOrderIndices) {
    EntityQuery q = world.Query().Read<Position>().Write<Velocity>().Build();
    world.SetComponent(Moving, Position{glm::vec3(2.0f)});
    world.SetComponent(FrozenMoving, Position{glm::vec3(5.0f)});
    std::vector<int> indices;
    // The const on Position goes with Read and the plain Velocity with Write; v is a reference
    // into storage, so assigning to it changes the entity.
    q.ForEach<const Position, Velocity>([&](int i, Entity, const Position& p, Velocity& v) {
        indices.push_back(i);
        v.Value = p.Value * 10.0f;
    });
    // Indices count matches across archetypes, 0 then 1, and don't restart at 0 for the second
    // archetype.
    EXPECT_EQ(indices, (std::vector<int>{0, 1}));
    EXPECT_EQ(world.GetComponent<Velocity>(Moving).Value.x, 20.0f);
    EXPECT_EQ(world.GetComponent<Velocity>(FrozenMoving).Value.x, 50.0f);
}

TEST(QueryParallelTest, EveryEntityIsVisitedOnceAcrossArchetypesAndBatches) {
    World world;
    // Three archetypes of uneven sizes, so batches straddle archetype boundaries.
    world.CreateEntities(EntityPrototype().Add(Position{}).Add(Health{}), 1001);
    world.CreateEntities(EntityPrototype().Add(Position{}).Add(Health{}).Add<Marked>(), 37);
    world.CreateEntities(EntityPrototype().Add(Position{}).Add(Health{}).Add<Frozen>(), 2500);
    EntityQuery q = world.Query().Write<Health>().Build();
    const int n = q.CalculateEntityCount();
    // 1001 + 37 + 2500 = 3538.
    ASSERT_EQ(n, 3538);
    // Batch sizes range from one entity per batch to 10000, which is more than the whole query
    // holds.
    for (int batch : {1, 7, 64, 10000}) {
        // Adding a number tied to the index exposes both skipped and repeated visits. Each of the
        // four passes adds i + 1, so index 9 must end at 4 * 10 = 40.
        q.ParallelFor<Health>(batch, [](int i, Health& h) { h.Value += i + 1; });
    }
    std::vector<Health> values;
    q.ToComponentArray(values);
    ASSERT_EQ(values.size(), std::size_t(n));
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(values[i].Value, 4 * (i + 1)) << i;
    }

    int chunkTotal = 0;
    q.ForEachChunk([&](const ChunkView& c) {
        // A chunk's FirstIndex must equal the number of entities in the chunks before it, so the
        // chunks cover the range without gaps or overlap.
        EXPECT_EQ(c.FirstIndex(), chunkTotal);
        EXPECT_EQ(int(c.Write<Health>().size()), c.Count());
        chunkTotal += c.Count();
    });
    EXPECT_EQ(chunkTotal, n);
}

}  // namespace
}  // namespace shark::test
