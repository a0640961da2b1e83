#include <gtest/gtest.h>

#include <vector>

#include "TestComponents.h"
#include "platform/ecs/EntityPrototype.h"
#include "platform/ecs/World.h"

namespace shark::test {
namespace {

glm::vec4 Uv(int i) {
    return glm::vec4(float(i), float(i) * 0.5f, 1.0f, 2.0f);
}

void Fill(DynamicBuffer<Frame>& b, int n) {
    for (int i = 0; i < n; ++i) b.Add(Frame{Uv(i)});
}

void ExpectFrames(const DynamicBuffer<Frame>& b, int n) {
    ASSERT_EQ(b.Length(), n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(b[i].Uv, Uv(i)) << i;
    }
}

TEST(DynamicBufferTest, StaysInlineUpToCapacityThenSpillsKeepingTheElements) {
    DynamicBuffer<Frame> b;
    Fill(b, 8);
    EXPECT_TRUE(b.IsInline());
    EXPECT_EQ(b.Capacity(), 8);
    b.Add(Frame{Uv(8)});
    EXPECT_FALSE(b.IsInline());
    EXPECT_GE(b.Capacity(), 9);
    ExpectFrames(b, 9);

    // Clearing keeps the heap block, so refilling does not allocate again.
    const Frame* block = b.Data();
    b.Clear();
    Fill(b, 9);
    EXPECT_EQ(b.Data(), block);

    DynamicBuffer<Frame> copy = b;
    EXPECT_NE(copy.Data(), b.Data());
    ExpectFrames(copy, 9);
    copy = DynamicBuffer<Frame>();
    EXPECT_EQ(copy.Length(), 0);
}

TEST(DynamicBufferTest, RemoveAtAndResize) {
    DynamicBuffer<Frame> b;
    Fill(b, 4);
    b.RemoveAt(1);
    ASSERT_EQ(b.Length(), 3);
    EXPECT_EQ(b[1].Uv, Uv(2));
    b.RemoveAt(10);
    EXPECT_EQ(b.Length(), 3);
    b.Resize(12);
    EXPECT_EQ(b[11].Uv, glm::vec4(0.0f));
    EXPECT_EQ(b[2].Uv, Uv(3));
}

// Rows move when other entities leave or when the entity changes archetype; inline and spilled buffers
// must both come along intact (the row is moved with memcpy, so no pointer may point into it).
TEST(DynamicBufferTest, BuffersSurviveRowMovesInTheWorld) {
    World world;
    std::vector<Entity> es;
    world.CreateEntities(EntityPrototype().Add<Frame>().Add(Health{}), 6, &es);
    for (int i = 0; i < 6; ++i) Fill(*world.GetBuffer<Frame>(es[i]), i * 3);  // 0 … 15: both kinds

    world.DestroyEntity(es[0]);         // last row swaps into row 0
    world.AddComponent<Marked>(es[2]);  // moves to another archetype
    world.AddComponent<Marked>(es[5]);
    world.RemoveComponent<Marked>(es[5]);  // and back
    for (int i = 1; i < 6; ++i) {
        SCOPED_TRACE(i);
        ExpectFrames(*world.GetBuffer<Frame>(es[i]), i * 3);
    }
    EXPECT_TRUE(world.GetBuffer<Frame>(es[1])->IsInline());
    EXPECT_FALSE(world.GetBuffer<Frame>(es[5])->IsInline());

    world.RemoveComponent<Frame>(es[4]);  // frees its spilled block (ASan checks the leak)
    EXPECT_EQ(world.GetBuffer<Frame>(es[4]), nullptr);
    world.AddComponent<Frame>(es[4]);
    EXPECT_EQ(world.GetBuffer<Frame>(es[4])->Length(), 0);
}

TEST(DynamicBufferTest, QueryHandsOutTheBuffers) {
    World world;
    world.CreateEntities(EntityPrototype().Add<Frame>().Add(Health{}), 20);
    EntityQuery q = world.Query().Write<Frame>().Read<Health>().Build();
    q.ParallelFor<Frame>(4, [](int i, DynamicBuffer<Frame>& b) { Fill(b, i); });
    q.ForEach<const Frame>([](int i, const DynamicBuffer<Frame>& b) { ExpectFrames(b, i); });
}

}  // namespace
}  // namespace shark::test
