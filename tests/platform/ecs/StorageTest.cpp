// Archetype storage gives memory back after a group of entities has shrunk for good, and keeps it while
// the group's size only wobbles.

#include <gtest/gtest.h>

#include <vector>

#include "TestComponents.h"
#include "platform/ecs/EntityPrototype.h"
#include "platform/ecs/World.h"

namespace shark::test {
namespace {

// Position, health and school are the same for every fish, and School is shared by value, so all
// fish of one world fall into one archetype. That lets a test read the whole group's capacity
// through any single live fish.
EntityPrototype Fish() {
    EntityPrototype p;
    p.Add(Position{glm::vec3(1.0f, 2.0f, 3.0f)}).Add(Health{5}).Add<Frame>().AddShared(School{7});
    return p;
}

// A null archetype gives -1, which no capacity check here accepts, so a lost entity shows up as a
// failed expectation and not as a null dereference.
int CapacityOf(const World& world, Entity e) {
    const Archetype* a = world.ArchetypeOf(e);
    return a ? a->Capacity() : -1;
}

void ReleaseTimes(World& world, int times) {
    for (int i = 0; i < times; ++i) world.ReleaseSpareStorage();
}

TEST(ArchetypeStorageTest, GroupEmptiedAndRefilledSmallGivesItsCapacityBack) {
    World world;
    const EntityPrototype fish = Fish();
    std::vector<Entity> wave;
    world.CreateEntities(fish, 1000, &wave);
    ASSERT_GE(CapacityOf(world, wave[0]), 1000);
    world.DestroyEntities(wave);

    std::vector<Entity> few;
    world.CreateEntities(fish, 10, &few);
    for (int i = 0; i < 10; ++i) {
        // Each row gets its own health and buffer element, so a row that is lost, swapped or
        // copied from a neighbour while the storage shrinks is told from the others.
        world.SetComponent(few[i], Health{100 + i});
        world.GetBuffer<Frame>(few[i])->Add(Frame{glm::vec4(float(i))});
    }
    const int peak = CapacityOf(world, few[0]);
    ASSERT_GE(peak, 1000);

    // One call short of the patience: still the peak, so a short dip costs nothing.
    ReleaseTimes(world, World::SparePatience - 1);
    EXPECT_EQ(CapacityOf(world, few[0]), peak);

    // Then twice the ten rows are kept.
    world.ReleaseSpareStorage();
    EXPECT_EQ(CapacityOf(world, few[0]), 20);

    // Rows, ids, values and buffers are as they were.
    const Archetype& a = *world.ArchetypeOf(few[0]);
    ASSERT_EQ(a.Count(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(a.Entities()[i], few[i]) << i;
        EXPECT_EQ(world.GetComponent<Health>(few[i]).Value, 100 + i) << i;
        EXPECT_EQ(world.GetComponent<Position>(few[i]).Value, glm::vec3(1.0f, 2.0f, 3.0f)) << i;
        const DynamicBuffer<Frame>* frames = world.GetBuffer<Frame>(few[i]);
        ASSERT_EQ(frames->Length(), 1) << i;
        EXPECT_EQ((*frames)[0].Uv, glm::vec4(float(i))) << i;
        EXPECT_EQ(world.GetSharedComponent<School>(few[i]).Id, 7) << i;
    }

    // The group can grow again from there.
    std::vector<Entity> more;
    // Ten rows and fifty more do not fit in 20, so this call must grow the storage again; fish 9
    // keeps 100 + 9 = 109 through the move, while the new ones start with the prototype's 5.
    world.CreateEntities(fish, 50, &more);
    EXPECT_EQ(world.GetComponent<Health>(few[9]).Value, 109);
    EXPECT_EQ(world.GetComponent<Health>(more[49]).Value, 5);
    EXPECT_GE(CapacityOf(world, few[0]), 60);
}

TEST(ArchetypeStorageTest, CapacityStaysWhileTheGroupIsAQuarterFullOrOnlyDipsBelowIt) {
    struct Case {
        const char* Name;
        std::vector<int> Counts;  // the group's size before each call, repeated in turn
    };
    // 1024 rows: a quarter is 256.
    const std::vector<Case> cases = {
        {"exactly a quarter", {256}},
        {"well above a quarter", {700}},
        {"wobbling across a quarter", {200, 300}},
        {"one frame in ten above a quarter", {10, 10, 10, 10, 10, 10, 10, 10, 10, 400}},
    };
    for (const Case& c : cases) {
        World world;
        const EntityPrototype fish = Fish();
        std::vector<Entity> all;
        world.CreateEntities(fish, 1024, &all);
        const int peak = CapacityOf(world, all[0]);
        ASSERT_EQ(peak, 1024) << c.Name;
        std::vector<Entity> live = all;
        // Three times the patience leaves time for a full stretch of low calls to end in a
        // release, if the calls at or above 256 did not start the count over.
        for (int call = 0; call < 3 * World::SparePatience; ++call) {
            const int want = c.Counts[static_cast<std::size_t>(call) % c.Counts.size()];
            // Fish leave from the back and the smallest count is 10, so live[0] lasts the whole
            // run and still leads to the archetype at the end.
            while (static_cast<int>(live.size()) > want) {
                world.DestroyEntity(live.back());
                live.pop_back();
            }
            if (static_cast<int>(live.size()) < want)
                world.CreateEntities(fish, want - static_cast<int>(live.size()), &live);
            world.ReleaseSpareStorage();
        }
        EXPECT_EQ(CapacityOf(world, live[0]), peak) << c.Name;
    }
}

TEST(ArchetypeStorageTest, SmallestBlocksAreKeptWhenEmpty) {
    World world;
    const EntityPrototype fish = Fish();
    std::vector<Entity> one;
    world.CreateEntities(fish, 1, &one);
    // The pointer is taken while the fish lives, because a destroyed entity no longer leads to its
    // archetype. It is read again below with no rows left in it.
    const Archetype* a = world.ArchetypeOf(one[0]);
    ASSERT_EQ(a->Capacity(), Archetype::MinCapacity);
    world.DestroyEntity(one[0]);
    ReleaseTimes(world, 2 * World::SparePatience);
    EXPECT_EQ(a->Capacity(), Archetype::MinCapacity);
}

}  // namespace
}  // namespace shark::test
