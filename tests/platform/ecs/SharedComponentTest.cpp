/*
 * Checks that entities are grouped by the value of a shared component, that filters pick one group
 * and that changing the value moves an entity to another group. The tests spawn entities under
 * different values, then count them through filtered queries and list the distinct values the
 * world still holds. That list starts with the default value, so its expected size is one more
 * than the number of other values in use. Equality comes from the component type itself, which the
 * last test shows with a type that compares just one of its fields.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestComponents.h"
#include "platform/ecs/EntityPrototype.h"
#include "platform/ecs/World.h"

namespace shark::test {
namespace {

class PartitionTest : public testing::Test {
protected:
    std::vector<Entity> Spawn(int school, int count) {
        std::vector<Entity> out;
        world.CreateEntities(EntityPrototype().Add(Position{}).Add(Health{school}).AddShared(School{school}),
                             count, &out);
        return out;
    }
    // Health carries the school each entity was made in, so iteration per value can be checked.
    void ExpectPartition(int school, int count, int expectedHealth) {
        EntityQuery q = world.Query().Read<Health>().Read<School>().Build();
        q.SetSharedFilter(School{school});
        EXPECT_EQ(q.CalculateEntityCount(), count) << school;
        // When nothing matches, the callback doesn't run, so the expected health is irrelevant for
        // a count of 0; callers can pass -1.
        q.ForEach<const Health>([&](const Health& h) { EXPECT_EQ(h.Value, expectedHealth) << school; });
    }
    World world;
};

TEST_F(PartitionTest, IterationPerValueSeesOnlyThatValuesEntities) {
    Spawn(42, 100);
    Spawn(7, 30);
    // A second spawn with value 42 must join the first group: 100 + 20 = 120.
    Spawn(42, 20);
    ExpectPartition(42, 120, 42);
    ExpectPartition(7, 30, 7);
    ExpectPartition(99, 0, -1);  // never seen: matches nothing

    // Unfiltered chunks each belong to one partition and say which.
    EntityQuery all = world.Query().Read<Health>().Read<School>().Build();
    all.ForEachChunk([](const ChunkView& c) {
        for (const Health& h : c.Read<Health>()) EXPECT_EQ(h.Value, c.Shared<School>().Id);
    });

    std::vector<School> values;
    world.GetUniqueSharedValues(values);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].Id, 0);  // the default always leads
    // After the default, values follow the order in which they were first used, 42 before 7.
    EXPECT_EQ(values[1].Id, 42);
    EXPECT_EQ(values[2].Id, 7);
}

TEST_F(PartitionTest, ChangingTheValueMovesTheEntityWithItsComponents) {
    std::vector<Entity> a = Spawn(42, 10);
    Spawn(7, 5);
    world.SetComponent(a[3], Position{glm::vec3(3.0f)});
    ASSERT_TRUE(world.SetSharedComponent(a[3], School{7}));

    EXPECT_EQ(world.GetSharedComponent<School>(a[3]).Id, 7);
    EXPECT_EQ(world.GetComponent<Position>(a[3]).Value.x, 3.0f);
    // Health still holds 42, the school it was spawned in, which shows that the old components
    // were carried over rather than rebuilt.
    EXPECT_EQ(world.GetComponent<Health>(a[3]).Value, 42);
    EntityQuery q = world.Query().Read<School>().Build();
    q.SetSharedFilter(School{7});
    EXPECT_TRUE(q.Matches(a[3]));
    // The move turns 10 and 5 into 9 and 6; without a filter the total remains 15.
    EXPECT_EQ(q.CalculateEntityCount(), 6);
    q.SetSharedFilter(School{42});
    EXPECT_FALSE(q.Matches(a[3]));
    EXPECT_EQ(q.CalculateEntityCount(), 9);
    q.ResetFilter();
    EXPECT_EQ(q.CalculateEntityCount(), 15);
}

TEST_F(PartitionTest, EmptiedPartitionLeavesTheDistinctValuesAndComesBack) {
    std::vector<Entity> a = Spawn(5, 3);
    Spawn(6, 3);
    // Destroying all three holders of value 5 must remove it from the list, which leaves the
    // default and 6.
    world.DestroyEntities(a);
    std::vector<School> values;
    world.GetUniqueSharedValues(values);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[1].Id, 6);

    Spawn(5, 1);
    world.GetUniqueSharedValues(values);
    ASSERT_EQ(values.size(), 3u);
    ExpectPartition(5, 1, 5);
}

TEST_F(PartitionTest, AddingAndRemovingASharedComponent) {
    const Entity e = world.CreateEntity();
    world.AddComponent(e, Health{1});
    // Reading a shared component the entity doesn't have gives the default value, Id 0.
    EXPECT_EQ(world.GetSharedComponent<School>(e).Id, 0);
    world.AddSharedComponent(e, School{3});
    EXPECT_TRUE(world.HasComponent<School>(e));
    ASSERT_TRUE(world.RemoveComponent<School>(e));
    EXPECT_FALSE(world.HasComponent<School>(e));
    EXPECT_EQ(world.GetComponent<Health>(e).Value, 1);
    std::vector<School> values;
    world.GetUniqueSharedValues(values);
    // No entity holds School{3} any more, so the default is the one value left.
    EXPECT_EQ(values.size(), 1u);
}

TEST(SharedEqualityTest, TheTypesOwnEqualityDecidesThePartition) {
    World world;
    const Entity t1 = world.CreateEntity();
    const Entity t2 = world.CreateEntity();
    const Entity a = world.CreateEntity();
    const Entity b = world.CreateEntity();
    const Entity c = world.CreateEntity();
    world.AddSharedComponent(a, Spawner{t1, 1.0f, 4});
    world.AddSharedComponent(b, Spawner{t2, 9.0f, 4});  // other template, same count: same partition
    world.AddSharedComponent(c, Spawner{t1, 1.0f, 5});

    std::vector<Spawner> values;
    world.GetUniqueSharedValues(values);
    // The default with Count 0 comes first, then 4 for a and b together, then 5 for c.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[1].Count, 4);
    EXPECT_EQ(values[1].Template, t1);  // the partition keeps the value first seen
    EXPECT_EQ(values[2].Count, 5);

    EntityQuery q = world.Query().Read<Spawner>().Build();
    // The filter is compared with the same equality, so a null template and zero radius still find
    // both entities with Count 4.
    q.SetSharedFilter(Spawner{Entity::Null(), 0.0f, 4});
    EXPECT_EQ(q.CalculateEntityCount(), 2);
}

}  // namespace
}  // namespace shark::test
