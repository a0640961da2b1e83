// Entity iteration cost: one system pass over N entities reading a position and writing a velocity-like
// value, on one worker and on all workers. Every heap allocation in the process is counted, so a pass that
// allocates once warmed up shows in the allocs_per_frame counter.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "AllocationCounter.h"
#include "platform/ecs/EntityCommandBuffer.h"
#include "platform/ecs/EntityPrototype.h"
#include "platform/ecs/Jobs.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/World.h"


namespace shark {
namespace {

struct Heading {
    glm::vec3 Value{0.0f, 0.0f, 1.0f};
};

struct Boidish {
    static constexpr ComponentKind Kind = ComponentKind::Shared;
    int Value = 0;
    std::size_t Hash() const { return static_cast<std::size_t>(Value); }
    friend bool operator==(const Boidish&, const Boidish&) = default;
};

// One frame of a steering-shaped system: read the transform, write the heading; the batch size the fish
// systems use.
constexpr int BatchSize = 1024;

void Iterate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int workers = static_cast<int>(state.range(1));
    Jobs::ScopedWorkerCount scope(workers);

    World world;
    EntityPrototype proto;
    proto.Add(LocalToWorld{}).Add(Heading{}).AddShared(Boidish{42});
    std::vector<Entity> es;
    world.CreateEntities(proto, n, &es);
    EntityQuery query = world.Query().Read<LocalToWorld>().Write<Heading>().Read<Boidish>().Build();
    query.ForEach<LocalToWorld>([&](int i, LocalToWorld& t) {
        t.Value[3] = glm::vec4(float(i % 1000), 0.0f, float(i / 1000), 1.0f);
    });
    const glm::vec3 home(500.0f, 0.0f, 500.0f);
    auto frame = [&] {
        query.SetSharedFilter(Boidish{42});
        query.ParallelFor<const LocalToWorld, Heading>(BatchSize, [&](const LocalToWorld& t, Heading& h) {
            const glm::vec3 toHome = home - glm::vec3(t.Value[3]);
            h.Value = h.Value * 0.99f + toHome * 0.0001f;
        });
    };
    for (int i = 0; i < 10; ++i) frame();  // warm up: query caches, TBB task pools

    const long long before = HeapAllocations();
    for (auto _ : state) {
        frame();
        benchmark::ClobberMemory();
    }
    const long long allocations = HeapAllocations() - before;
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns_per_entity"] = benchmark::Counter(
        static_cast<double>(n) * frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["entities"] = n;
    state.counters["workers"] = Jobs::WorkerCount();
}

// Structural work of a frame once warm: jobs record destroys through the command buffer, playback
// applies them, and the same number of entities is spawned again in one batch.
void DestroyAndRespawn(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int workers = static_cast<int>(state.range(1));
    Jobs::ScopedWorkerCount scope(workers);
    World world;
    EntityPrototype proto;
    proto.Add(LocalToWorld{}).Add(Heading{}).AddShared(Boidish{42});
    world.CreateEntities(proto, n);
    EntityQuery query = world.Query().Read<LocalToWorld>().Write<Heading>().Build();
    EntityCommandBuffer ecb;
    auto writer = ecb.AsParallelWriter();
    const int killed = n / 100;
    // Room for a frame's destroys in every worker's stream, as a game system reserves before its jobs.
    ecb.Reserve(static_cast<std::size_t>(killed), static_cast<std::size_t>(killed));
    auto frame = [&] {
        query.ParallelFor<Heading>(BatchSize, [&](int i, Entity e, Heading&) {
            if (i % 100 == 0) writer.DestroyEntity(i, e);
        });
        ecb.Playback(world);
        world.CreateEntities(proto, killed);
    };
    for (int i = 0; i < 10; ++i) frame();  // every worker has recorded once
    const long long before = HeapAllocations();
    for (auto _ : state) frame();
    // Read before the counters are set: adding them allocates.
    const long long allocations = HeapAllocations() - before;
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns_per_entity"] = benchmark::Counter(
        static_cast<double>(n) * frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}

void Args(benchmark::internal::Benchmark* b) {
    b->ArgNames({"entities", "workers"});
    for (int n : {100000, 1000000}) {
        b->Args({n, 1});
        b->Args({n, 0});  // 0: all hardware threads
    }
    b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

BENCHMARK(Iterate)->Apply(Args);
BENCHMARK(DestroyAndRespawn)->Apply(Args);

}  // namespace
}  // namespace shark
