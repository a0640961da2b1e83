/*
 * Runs one small simulation with different worker counts and demands the same 64-bit hash of the
 * final state. Workers change components directly but record destroys and tags in a command buffer
 * under the entity's index, and playback applies them between frames. The hash covers entity ids,
 * component bytes, their order and the entity count, so a difference in scheduling that reaches
 * any of these shows up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "TestComponents.h"
#include "platform/ecs/EntityCommandBuffer.h"
#include "platform/ecs/EntityPrototype.h"
#include "platform/ecs/Jobs.h"
#include "platform/ecs/World.h"

namespace shark::test {
namespace {

// Depends on nothing but its argument, so threads can call it in any order and get the same
// numbers, unlike a shared generator. Unsigned multiplication wraps by definition.
std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    return x ^ (x >> 16);
}

float Noise(std::uint32_t a, std::uint32_t b) {
    // The low 16 bits are scaled to -0.5 to 0.5: 0 gives -0.5 and 65535 gives 0.5.
    return float(Mix(a * 0x9e3779b9u ^ b) & 0xffff) / 65535.0f - 0.5f;
}

// Carries the hash on through h, so the order of calls and bytes counts. Padding bytes would be
// hashed as well, so a type passed here must not have any.
void HashBytes(std::uint64_t& h, const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= b[i];
        h *= 1099511628211ull;
    }
}

// A few frames of a small simulation with every feature a fish frame uses: two partitions, a parallel
// update, kills and tags recorded by workers, playback, and main-thread spawning between frames.
std::uint64_t RunFrames(int workers) {
    Jobs::ScopedWorkerCount scope(workers);
    World world;
    EntityPrototype proto;
    proto.Add(Position{}).Add(Velocity{glm::vec3(1.0f, 0.0f, 0.5f)}).Add(Health{100});
    for (int school : {1, 2}) {
        std::vector<Entity> es;
        world.CreateEntities(EntityPrototype(proto).AddShared(School{school}), 6000, &es);
        for (Entity e : es) {
            world.SetComponent(
                e, Position{glm::vec3(Noise(e.Index, 1) * 100.0f, 0.0f, Noise(e.Index, 2) * 100.0f)});
        }
    }
    EntityQuery fish =
        world.Query().Write<Position>().Write<Velocity>().Write<Health>().Read<School>().Build();
    EntityCommandBuffer ecb;
    auto writer = ecb.AsParallelWriter();
    std::vector<School> schools;
    for (std::uint32_t frame = 0; frame < 6; ++frame) {
        world.GetUniqueSharedValues(schools);
        for (std::size_t s = 1; s < schools.size(); ++s) {
            fish.SetSharedFilter(schools[s]);
            const float pull = float(schools[s].Id) * 0.01f;
            fish.ParallelFor<Position, Velocity, Health>(
                64, [&](int index, Entity e, Position& p, Velocity& v, Health& h) {
                    v.Value += glm::vec3(Noise(e.Index, frame), 0.0f, Noise(frame, e.Index)) - p.Value * pull;
                    p.Value += v.Value * (1.0f / 60.0f);
                    // A fish loses 0 to 6 points per frame. After three frames it still has at
                    // least 82 of its 100, so the first kills can come in the fourth.
                    h.Value -= int(Mix(e.Index + frame) % 7);
                    if (h.Value < 80) writer.DestroyEntity(index, e);
                    // A fish at 77 is both below 80 and a multiple of 11, so its tag is recorded
                    // after its destroy and playback meets a command for an entity already gone.
                    if (h.Value % 11 == 0) writer.AddTag<Marked>(index, e);
                });
        }
        // Without this the hashing pass after the last frame would see only the school filtered
        // last.
        fish.ResetFilter();
        ecb.Playback(world);
        std::vector<Entity> born;
        // Spawning follows playback, so the new fish are created after the frame's kills have been
        // applied, alternating between schools 1 and 2.
        world.CreateEntities(EntityPrototype(proto).AddShared(School{int(frame % 2) + 1}), 100, &born);
    }

    std::uint64_t h = 1469598103934665603ull;
    fish.ForEach<const Position, const Velocity, const Health>(
        [&](int, Entity e, const Position& p, const Velocity& v, const Health& hp) {
            // Hashing the ids along with the values also catches runs that end with equal fish in
            // different rows.
            HashBytes(h, &e, sizeof e);
            HashBytes(h, &p, sizeof p);
            HashBytes(h, &v, sizeof v);
            HashBytes(h, &hp, sizeof hp);
        });
    std::vector<Entity> marked;
    world.Query().With<Marked>().Build().ToEntityArray(marked);
    HashBytes(h, marked.data(), marked.size() * sizeof(Entity));
    const int count = world.EntityCount();
    HashBytes(h, &count, sizeof count);
    return h;
}

TEST(DeterminismTest, StateAfterParallelFramesIsTheSameForOneAndAllWorkers) {
    // The run with one worker is the reference. Floats are compared bit for bit through the hash,
    // with no tolerance.
    const std::uint64_t one = RunFrames(1);
    EXPECT_EQ(RunFrames(0), one);
    EXPECT_EQ(RunFrames(3), one);
}

}  // namespace
}  // namespace shark::test
