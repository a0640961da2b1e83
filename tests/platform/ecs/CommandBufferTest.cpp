#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "TestComponents.h"
#include "platform/Log.h"
#include "platform/ecs/EntityCommandBuffer.h"
#include "platform/ecs/EntityPrototype.h"
#include "platform/ecs/Jobs.h"
#include "platform/ecs/World.h"

namespace shark::test {
namespace {

struct Order {
    int Value = 0;
};

class CommandBufferFixture : public testing::Test {
protected:
    void SetUp() override {
        world.CreateEntities(EntityPrototype().Add(Health{}).Add(Position{}), Count, &entities);
        for (int i = 0; i < Count; ++i) world.SetComponent(entities[i], Health{i});
    }
    static constexpr int Count = 4000;
    World world;
    std::vector<Entity> entities;
    EntityCommandBuffer buffer;
};

TEST_F(CommandBufferFixture, PlaybackRunsInEntityOrderWhicheverWorkerRecorded) {
    Jobs::ScopedWorkerCount workers(8);
    EntityQuery q = world.Query().Read<Health>().Build();
    auto writer = buffer.AsParallelWriter();
    // Several commands per entity from many workers: all of them land, in the order each entity's job
    // recorded them (add, then tag, then destroy).
    q.ParallelFor<const Health>(16, [&](int index, Entity e, const Health& h) {
        writer.AddComponent(index, e, Order{h.Value});
        if (h.Value % 3 == 0) writer.AddTag<Marked>(index, e);
        if (h.Value % 5 == 0) writer.DestroyEntity(index, e);
    });
    EXPECT_EQ(buffer.CommandCount(), Count + (Count + 2) / 3 + Count / 5);
    EXPECT_EQ(world.EntityCount(), Count);  // nothing applied yet

    buffer.Playback(world);
    EXPECT_TRUE(buffer.Empty());
    for (int i = 0; i < Count; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(world.Exists(entities[i]), i % 5 != 0);
        if (i % 5 == 0) continue;
        EXPECT_EQ(world.GetComponent<Order>(entities[i]).Value, i);
        EXPECT_EQ(world.HasComponent<Marked>(entities[i]), i % 3 == 0);
    }
}

TEST_F(CommandBufferFixture, ReservedBufferTakesPayloadsFromJobsAndFromThreadsOutsideThem) {
    for (int workers : {1, 4}) {
        Jobs::ScopedWorkerCount scope(workers);
        buffer.Reserve(64, Count, sizeof(Order));
        auto writer = buffer.AsParallelWriter();
        // Odd entities from a thread that never joined the job arena, even ones from the jobs.
        std::thread outside([&] {
            for (int i = 1; i < Count; i += 2)
                writer.SetComponent(i, entities[i], Health{workers * Count + i});
        });
        Jobs::ParallelFor(Count / 2, 64, [&](int begin, int end) {
            for (int k = begin; k < end; ++k)
                writer.SetComponent(2 * k, entities[2 * k], Health{workers * Count + 2 * k});
        });
        outside.join();
        EXPECT_EQ(buffer.CommandCount(), Count);
        buffer.Playback(world);
        EXPECT_TRUE(buffer.Empty());
        for (int i = 0; i < Count; ++i)
            ASSERT_EQ(world.GetComponent<Health>(entities[i]).Value, workers * Count + i) << i;
    }
}

// The order of application shows in the free list: destroyed ids are handed out again last-freed first,
// so the ids that new entities get reveal the order the destroys were applied in.
TEST_F(CommandBufferFixture, RoomFarAboveWhatFramesNeedGoesBackOnlyAfterALongStretch) {
    // A frame that reserved 2,000 commands a stream, then frames that need `need`: only a need below a
    // quarter of the room, held for SparePatience calls in a row, gives the room back, and one frame
    // at a quarter or more in the stretch starts the count over.
    struct Case {
        std::size_t need;
        bool released;
    };
    for (const Case& c : {Case{100, true}, Case{499, true}, Case{500, false}, Case{2000, false}}) {
        SCOPED_TRACE(c.need);
        EntityCommandBuffer b;
        b.Reserve(2000, 2000);
        b.ReleaseSpare(World::SparePatience);  // the big frame's own check
        const std::size_t big = b.RetainedBytes();
        for (int call = 1; call < World::SparePatience; ++call) {
            b.Reserve(c.need, c.need);
            ASSERT_FALSE(b.ReleaseSpare(World::SparePatience)) << call;
        }
        EXPECT_EQ(b.RetainedBytes(), big);
        b.Reserve(c.need, c.need);
        EXPECT_EQ(b.ReleaseSpare(World::SparePatience), c.released);
        if (c.released) {
            EXPECT_LE(b.RetainedBytes(), big / 2);
            // What the frames reserve is kept: frames that need as much again do not reallocate.
            for (int call = 0; call < 2 * World::SparePatience; ++call) {
                b.Reserve(c.need, c.need);
                ASSERT_FALSE(b.ReleaseSpare(World::SparePatience));
            }
        }
    }
    // One frame that needs the room again in the stretch starts the count over.
    constexpr int Patience = World::SparePatience;
    EntityCommandBuffer b;
    b.Reserve(2000, 2000);
    ASSERT_FALSE(b.ReleaseSpare(Patience));
    for (int call = 1; call < Patience; ++call) ASSERT_FALSE(b.ReleaseSpare(Patience)) << call;
    b.Reserve(2000, 2000);
    ASSERT_FALSE(b.ReleaseSpare(Patience));
    for (int call = 1; call < Patience; ++call) ASSERT_FALSE(b.ReleaseSpare(Patience)) << call;
    EXPECT_TRUE(b.ReleaseSpare(Patience));
}

TEST_F(CommandBufferFixture, RoomGrownByRecordsInAJobGoesBackToo) {
    Jobs::ScopedWorkerCount scope(4);
    EntityQuery q = world.Query().Read<Health>().Build();
    auto writer = buffer.AsParallelWriter();
    q.ParallelFor<const Health>(
        16, [&](int index, Entity e, const Health&) { writer.AddComponent(index, e, Order{1}); });
    // Holding commands, the buffer is left alone whatever the count.
    for (int call = 0; call < 2 * World::SparePatience; ++call)
        ASSERT_FALSE(buffer.ReleaseSpare(World::SparePatience));
    buffer.Playback(world);
    const std::size_t grown = buffer.RetainedBytes();
    bool released = false;
    for (int call = 0; call < 2 * World::SparePatience && !released; ++call)
        released = buffer.ReleaseSpare(World::SparePatience);
    EXPECT_TRUE(released);
    EXPECT_LT(buffer.RetainedBytes(), grown / 4);
    EXPECT_EQ(world.GetComponent<Order>(entities[7]).Value, 1);
}

TEST_F(CommandBufferFixture, DestroysApplyInSortKeyOrderForAnyWorkerCount) {
    std::vector<Entity> firstRun;
    for (int workers : {1, 4, 15}) {
        World w;
        std::vector<Entity> es;
        w.CreateEntities(EntityPrototype().Add(Health{}), 2000, &es);
        EntityCommandBuffer ecb;
        auto writer = ecb.AsParallelWriter();
        {
            Jobs::ScopedWorkerCount scope(workers);
            EntityQuery q = w.Query().Read<Health>().Build();
            q.ParallelFor<const Health>(8, [&](int index, Entity e, const Health&) {
                if (index % 7 == 0) writer.DestroyEntity(index, e);
            });
        }
        ecb.Playback(w);
        std::vector<Entity> reborn;
        w.CreateEntities(EntityPrototype().Add(Health{}), 286, &reborn);
        // The last destroy applied is the highest sort key.
        EXPECT_EQ(reborn.front().Index, es[1995].Index) << workers;
        if (firstRun.empty()) {
            firstRun = reborn;
        } else {
            EXPECT_EQ(reborn, firstRun) << workers;
        }
    }
}

TEST_F(CommandBufferFixture, CommandsOnDeadEntitiesAreSkipped) {
    auto writer = buffer.AsParallelWriter();
    writer.DestroyEntity(0, entities[0]);
    writer.DestroyEntity(1, entities[0]);  // the second kill of the same fish
    writer.SetComponent(2, entities[0], Health{99});
    writer.RemoveComponent<Position>(3, entities[1]);
    writer.SetComponent(4, entities[2], Health{99});
    buffer.Playback(world);
    EXPECT_FALSE(world.Exists(entities[0]));
    EXPECT_FALSE(world.HasComponent<Position>(entities[1]));
    EXPECT_EQ(world.GetComponent<Health>(entities[2]).Value, 99);
    EXPECT_EQ(world.EntityCount(), Count - 1);
}

#ifdef NDEBUG
// Debug builds assert instead; release builds refuse and say so.
TEST_F(CommandBufferFixture, StructuralChangesInsideJobsAreRefused) {
    LogCapture log;
    EntityQuery q = world.Query().Read<Health>().Build();
    std::atomic<int> refused{0};
    q.ParallelFor<const Health>(1000, [&](int, Entity e, const Health&) {
        if (!world.DestroyEntity(e)) ++refused;
        if (!world.AddComponent<Marked>(e)) ++refused;
    });
    EXPECT_EQ(refused.load(), 2 * Count);
    EXPECT_EQ(world.EntityCount(), Count);
    EXPECT_EQ(log.Count("[ecs] structural change refused"), 1);  // once, not once per fish
    EXPECT_TRUE(world.DestroyEntity(entities[0]));               // fine again once the job is over

    // A serial pass moves no rows either: destroying mid-pass would skip or revisit entities.
    int visited = 0;
    q.ForEach<const Health>([&](int, Entity e, const Health&) {
        ++visited;
        EXPECT_FALSE(world.DestroyEntity(e));
    });
    EXPECT_EQ(visited, Count - 1);
    EXPECT_EQ(world.EntityCount(), Count - 1);
}
#else
TEST(StructuralGuardDeathTest, ChangeInsideAJobAsserts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            World w;
            w.CreateEntities(EntityPrototype().Add(Health{}), 10);
            EntityQuery q = w.Query().Read<Health>().Build();
            q.ParallelFor<const Health>(1, [&](int, Entity e, const Health&) { w.DestroyEntity(e); });
        },
        "structural change");
}
#endif

}  // namespace
}  // namespace shark::test
