/*
 * Checks entity ids, component storage and bulk operations through the public calls of one World
 * per test. An id pairs an index with a generation, so the tests create, destroy and create again
 * to see whether an old id can reach the entity that took over its slot. Component values are made
 * different per entity, because adding or removing a component moves an entity between archetypes
 * and a wrong row would then show a wrong number. The bulk tests build many equal entities from
 * one prototype and follow their ids through partial destruction, copying and a full wipe.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TestComponents.h"
#include "platform/ecs/EntityPrototype.h"
#include "platform/ecs/World.h"

namespace shark::test {
namespace {

TEST(EntityIdTest, DestroyedSlotIsReusedWithNextGenerationAndOldIdStaysDead) {
    World world;
    const Entity first = world.CreateEntity();
    world.AddComponent(first, Health{7});
    ASSERT_TRUE(world.DestroyEntity(first));

    // With one slot free, the next creation must take it: the index stays the same and the
    // generation rises by one, which is what tells the two ids apart.
    const Entity second = world.CreateEntity();
    EXPECT_EQ(second.Index, first.Index);
    EXPECT_EQ(second.Generation, first.Generation + 1);
    EXPECT_FALSE(world.Exists(first));
    EXPECT_TRUE(world.Exists(second));

    // Every operation through the stale id is a guarded no-op that leaves the new entity alone.
    EXPECT_FALSE(world.DestroyEntity(first));
    EXPECT_FALSE(world.AddComponent(first, Health{1}));
    EXPECT_FALSE(world.SetComponent(first, Health{2}));
    EXPECT_FALSE(world.HasComponent<Health>(first));
    // Reading through a dead id yields a default Health, so the 7 stored before destruction must
    // not come back.
    EXPECT_EQ(world.GetComponent<Health>(first).Value, 0);
    EXPECT_TRUE(world.Exists(second));
    EXPECT_FALSE(world.HasComponent<Health>(second));
    EXPECT_EQ(world.EntityCount(), 1);
}

TEST(EntityIdTest, NullAndOutOfRangeIdsNameNothing) {
    World world;
    EXPECT_FALSE(world.Exists(Entity::Null()));
    // The index lies far beyond any slot of this empty world, so the range has to be checked
    // before a generation can be compared.
    EXPECT_FALSE(world.Exists(Entity{12345, 1}));
    EXPECT_FALSE(world.DestroyEntity(Entity{12345, 1}));
}

TEST(EntityComponentTest, ValuesSurviveAddingAndRemovingOtherComponents) {
    World world;
    std::vector<Entity> es;
    for (int i = 0; i < 5; ++i) {
        es.push_back(world.CreateEntity());
        world.AddComponent(es.back(), Health{i});
        world.AddComponent(es.back(), Position{glm::vec3(float(i))});
    }
    // Moving the middle entities out of the archetype swaps others into their rows.
    world.AddComponent<Frozen>(es[1]);
    world.RemoveComponent<Position>(es[2]);
    world.AddComponent(es[3], Velocity{glm::vec3(9.0f)});

    // Health equals the loop index, so an entity that picked up a neighbour's row during the three
    // moves above reports the wrong number.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(world.GetComponent<Health>(es[i]).Value, i) << i;
    }
    EXPECT_TRUE(world.HasComponent<Frozen>(es[1]));
    EXPECT_FALSE(world.HasComponent<Frozen>(es[0]));
    EXPECT_FALSE(world.HasComponent<Position>(es[2]));
    EXPECT_EQ(world.GetComponent<Position>(es[4]).Value.x, 4.0f);
    EXPECT_EQ(world.GetComponent<Velocity>(es[3]).Value.y, 9.0f);

    // SetComponent overwrites a component the entity already has and returns false otherwise; it
    // doesn't add one.
    EXPECT_TRUE(world.SetComponent(es[0], Health{42}));
    EXPECT_EQ(world.GetComponent<Health>(es[0]).Value, 42);
    EXPECT_FALSE(world.SetComponent(es[2], Position{}));  // no such component: nothing added
    EXPECT_FALSE(world.HasComponent<Position>(es[2]));
    EXPECT_FALSE(world.RemoveComponent<Velocity>(es[0]));
}

class BulkTest : public testing::Test {
protected:
    EntityPrototype Fish() {
        EntityPrototype p;
        p.Add(Position{glm::vec3(1.0f, 2.0f, 3.0f)})
            .Add(Health{5})
            .Add<Marked>()
            .Add<Frame>()
            .AddShared(School{42});
        return p;
    }
    World world;
};

TEST_F(BulkTest, CreatedEntitiesCarryThePrototypeAndUniqueIds) {
    std::vector<Entity> out;
    world.CreateEntities(Fish(), 3000, &out);
    ASSERT_EQ(out.size(), 3000u);
    EXPECT_EQ(world.EntityCount(), 3000);
    // Sorting puts equal ids side by side, so one adjacent_find pass proves that all 3000 are
    // distinct.
    std::vector<Entity> sorted = out;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    for (Entity e : {out.front(), out[1234], out.back()}) {
        EXPECT_EQ(world.GetComponent<Position>(e).Value, glm::vec3(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(world.GetComponent<Health>(e).Value, 5);
        EXPECT_TRUE(world.HasComponent<Marked>(e));
        EXPECT_EQ(world.GetSharedComponent<School>(e).Id, 42);
        // Stops the test on null, since the next line dereferences the buffer. A prototype's
        // buffer starts empty but present.
        ASSERT_NE(world.GetBuffer<Frame>(e), nullptr);
        EXPECT_EQ(world.GetBuffer<Frame>(e)->Length(), 0);
    }
}

TEST_F(BulkTest, DestroyingHalfKeepsTheRestIntactAndFreedIdsAreReused) {
    std::vector<Entity> out;
    world.CreateEntities(Fish(), 1000, &out);
    // Each entity gets its own number, so survivors can be matched with their values after rows
    // are moved to fill the gaps.
    for (std::size_t i = 0; i < out.size(); ++i) world.SetComponent(out[i], Health{int(i)});
    std::vector<Entity> dead;
    // Even positions die and odd ones live, which leaves 500 of 1000 and puts holes throughout the
    // storage.
    for (std::size_t i = 0; i < out.size(); i += 2) dead.push_back(out[i]);
    world.DestroyEntities(dead);

    EXPECT_EQ(world.EntityCount(), 500);
    for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_EQ(world.Exists(out[i]), i % 2 == 1) << i;
        if (i % 2 == 1) {
            EXPECT_EQ(world.GetComponent<Health>(out[i]).Value, int(i));
        }
    }

    std::vector<Entity> again;
    // 600 requests against 500 freed slots: 500 ids come back with a raised generation and 100 are
    // new with generation 1. The live total is 500 + 600 = 1100.
    world.CreateEntities(Fish(), 600, &again);
    EXPECT_EQ(world.EntityCount(), 1100);
    int reused = 0;
    for (Entity e : again) {
        if (e.Generation > 1) ++reused;
    }
    EXPECT_EQ(reused, 500);
    for (Entity e : dead) EXPECT_FALSE(world.Exists(e));
}

TEST_F(BulkTest, InstantiateCopiesValuesBuffersAndPartition) {
    std::vector<Entity> one;
    world.CreateEntities(Fish(), 1, &one);
    world.SetComponent(one[0], Health{77});
    // Ten frames exceed the InlineCapacity of 8 that Frame declares, so the copy is tested with
    // more elements than fit inline.
    for (int i = 0; i < 10; ++i) world.GetBuffer<Frame>(one[0])->Add(Frame{glm::vec4(float(i))});

    std::vector<Entity> copies;
    world.Instantiate(one[0], 50, &copies);
    ASSERT_EQ(copies.size(), 50u);
    world.GetBuffer<Frame>(one[0])->Clear();  // copies own their frames
    for (Entity e : copies) {
        EXPECT_EQ(world.GetComponent<Health>(e).Value, 77);
        EXPECT_EQ(world.GetSharedComponent<School>(e).Id, 42);
        ASSERT_EQ(world.GetBuffer<Frame>(e)->Length(), 10);
        EXPECT_EQ((*world.GetBuffer<Frame>(e))[9].Uv.x, 9.0f);
    }
}

TEST_F(BulkTest, DestroyAllLeavesNoEntityAndNoLiveId) {
    std::vector<Entity> out;
    world.CreateEntities(Fish(), 100, &out);
    // An entity without components sits in a different archetype from the fish, so the wipe must
    // cover more than one.
    const Entity loose = world.CreateEntity();
    world.DestroyAllEntities();
    EXPECT_EQ(world.EntityCount(), 0);
    EXPECT_FALSE(world.Exists(loose));
    EXPECT_FALSE(world.Exists(out[50]));
}

}  // namespace
}  // namespace shark::test
