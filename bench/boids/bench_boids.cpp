// Steering cost per fish: one partition of N fish in schools of a few hundred around homes 80 units
// apart, with 8 obstacles, stepped one frame at a time. Each case is named by fish count and worker
// count and reports ns_per_fish, bytes_per_fish (the steered components plus the steering's retained
// containers), allocs_per_frame (heap allocations counted over the timed frames) and, for more than one
// worker, speedup against the one-worker case of the same N.
//
// BM_Reference is the yardstick for the speed-ups: the same frame shape (three parallel passes over N
// items through the same job layer) with a fixed arithmetic chain per item and no memory traffic to
// speak of, so its speed-up is what perfectly parallel work reaches on these processors at that moment.
// On a shared host, processors whose cores are busy with other guests run slower, and this shows how
// much of the steering's shortfall is theirs.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include <glm/glm.hpp>

#include "AllocationCounter.h"
#include "platform/Time.h"
#include "platform/ecs/EntityCommandBufferSystem.h"
#include "platform/ecs/EntityPrototype.h"
#include "platform/ecs/Jobs.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/SystemGroup.h"
#include "platform/ecs/World.h"
#include "platform/scene/GameObject.h"
#include "render/SpritePose.h"
#include "schools/Boid.h"
#include "schools/BoidGroup.h"
#include "schools/BoidObstacle.h"
#include "schools/BoidSystem.h"
#include "schools/ECSController.h"
#include "schools/ECSFlockSettings.h"

namespace shark {
namespace {

constexpr int SchoolSize = 300;
constexpr float HomeSpacing = 80.0f;

std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    return x ^ (x >> 16);
}
float Unit(std::uint32_t a, std::uint32_t b) {
    return static_cast<float>(Mix(a * 0x9e3779b9u ^ b) & 0xffffff) / 16777216.0f;
}

ECSController& Controller() {
    static ECSController* controller = [] {
        GameObject* object = GameObject::Create("Fish controller");
        auto* settings = object->AddComponent<ECSFlockSettings>();
        settings->movementSpeedRandom1 = 0.6f;
        settings->movementSpeedRandom2 = 0.5f;
        settings->movementSpeedRandom3 = 0.4f;
        settings->movementSpeedRandom4 = 0.3f;
        settings->movementSpeedRandom5 = 0.2f;
        settings->movementSpeedRandom6 = 0.1f;
        auto* c = object->AddComponent<ECSController>();
        c->flockSettings = Ref<ECSFlockSettings>(settings);
        return c;
    }();
    return *controller;
}

struct Sea {
    World Fishes;
    SystemGroup Group{Fishes};
    BoidSystem* Steering = nullptr;

    explicit Sea(int n) {
        Steering = &Group.AddSystem<BoidSystem>();
        Group.AddSystem<EndSimulationEntityCommandBufferSystem>();
        const int schools = (n + SchoolSize - 1) / SchoolSize;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(schools))));
        EntityPrototype proto;
        // As the game's fish: the renderer's pose rides along and the steering keeps it in step.
        proto.Add(LocalToWorld{}).Add(SpritePose{}).Add(BoidGroup{}).AddShared(Boid{42});
        std::vector<Entity> created;
        Fishes.CreateEntities(proto, n, &created);
        for (int i = 0; i < n; ++i) {
            const int school = i / SchoolSize;
            const float hx = HomeSpacing * (school % side);
            const float hz = HomeSpacing * (school / side);
            const auto u = static_cast<std::uint32_t>(i);
            const float angle = Unit(u, 1) * 6.2831853f;
            const float radius = 25.0f * std::sqrt(Unit(u, 2));
            const glm::vec3 p(hx + radius * std::cos(angle), Unit(u, 3) * 6.0f - 3.0f,
                              hz + radius * std::sin(angle));
            const float heading = Unit(u, 4) * 6.2831853f;
            const glm::vec3 f(std::cos(heading), 0.0f, std::sin(heading));
            const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
            const LocalToWorld transform = LocalToWorld::FromAxes(right, glm::cross(f, right), f, p);
            Fishes.SetComponent(created[static_cast<std::size_t>(i)], transform);
            Fishes.SetComponent(created[static_cast<std::size_t>(i)], SpritePose::Of(transform));
            Fishes.SetComponent(created[static_cast<std::size_t>(i)],
                                BoidGroup{school + 2, school % 12, 0.7f + 0.6f * Unit(u, 5), hx, hz, 0.5f});
        }
        // Eight sharks over the sea, some inside schools.
        const float extent = HomeSpacing * static_cast<float>(side);
        for (int o = 0; o < 8; ++o) {
            const Entity e = Fishes.CreateEntity();
            const glm::vec3 p(extent * Unit(static_cast<std::uint32_t>(o), 7), 0.0f,
                              extent * Unit(static_cast<std::uint32_t>(o), 8));
            Fishes.AddComponent(e, LocalToWorld::FromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, p));
            Fishes.AddComponent<BoidObstacle>(e);
        }
    }
};

std::map<int, double> g_singleWorkerNs;
std::map<int, double> g_referenceSingleWorkerNs;
constexpr int ReferenceBatch = 512;  // items per job batch at least

// A dependent chain of about 10 ns per call here (divisions and multiply-adds, eight items to a SIMD
// step), so a frame of three passes costs close to what the steering costs a fish on one worker.
float Chain(int i) {
    float a = static_cast<float>(i & 1023) * 0.001f;
    for (int k = 0; k < 15; ++k) a = a * 0.999f + 0.5f / (1.0f + a);
    return a;
}

void ReportSpeedup(benchmark::State& state, std::map<int, double>& singleWorker, int n, int workers,
                   double nsPerItem) {
    if (workers == 1) {
        singleWorker[n] = nsPerItem;
    } else if (auto it = singleWorker.find(n); it != singleWorker.end()) {
        state.counters["speedup"] = it->second / nsPerItem;
    }
}

// Times one call of frame() per benchmark iteration; frame() returns how many items it handled.
// Nanoseconds per item over all iterations.
template <typename Frame>
double TimedNsPerItem(benchmark::State& state, Frame&& frame) {
    double seconds = 0.0;
    long long items = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        items += frame();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        seconds += s;
    }
    return seconds * 1e9 / static_cast<double>(std::max(1LL, items));
}

void BM_Steering(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int workers = static_cast<int>(state.range(1));
    Jobs::ScopedWorkerCount scope(workers);
    Time::BeginFrame();
    ECSController& controller = Controller();
    Sea sea(n);
    int frame = 0;
    auto step = [&] {
        controller.Advance(frame++ / 60.0);
        sea.Group.Update();
    };
    // Warm: containers, the per-thread streams of the queues and the command buffer, worker threads.
    for (int i = 0; i < 30; ++i) step();

    const long long allocationsBefore = HeapAllocations();
    // The steering counts the fish it steered in the frame.
    const double nsPerFish = TimedNsPerItem(state, [&] {
        step();
        return BoidSystem::NrOfBoidsAlive;
    });
    const long long allocations = HeapAllocations() - allocationsBefore;

    const std::size_t componentBytes =
        sizeof(LocalToWorld) + sizeof(SpritePose) + sizeof(BoidGroup) + sizeof(Entity);
    const double bytesPerFish = static_cast<double>(componentBytes) +
                                static_cast<double>(sea.Steering->RetainedBytes()) / static_cast<double>(n);
    state.counters["ns_per_fish"] = nsPerFish;
    state.counters["bytes_per_fish"] = bytesPerFish;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    ReportSpeedup(state, g_singleWorkerNs, n, workers, nsPerFish);
}

void BM_Reference(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int workers = static_cast<int>(state.range(1));
    Jobs::ScopedWorkerCount scope(workers);
    std::vector<float> out(static_cast<std::size_t>(n));
    auto frame = [&] {
        for (int pass = 0; pass < 3; ++pass) {
            Jobs::ParallelFor(n, ReferenceBatch, [&](int begin, int end) {
                for (int i = begin; i < end; ++i) out[static_cast<std::size_t>(i)] += Chain(i + pass);
            });
        }
    };
    for (int i = 0; i < 30; ++i) frame();
    const double nsPerItem = TimedNsPerItem(state, [&] {
        frame();
        return n;
    });
    benchmark::DoNotOptimize(out.data());
    state.counters["ns_per_item"] = nsPerItem;
    ReportSpeedup(state, g_referenceSingleWorkerNs, n, workers, nsPerItem);
}

void WorkerCases(benchmark::internal::Benchmark* b, int n) {
    // 1, 2, 4 and 8 workers as far as the machine has them, and all of them.
    const int all = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int workers = 1; workers <= 8 && workers < all; workers *= 2) b->Args({n, workers});
    b->Args({n, all});
}

void Cases(benchmark::internal::Benchmark* b) {
    for (int n : {10'000, 100'000, 1'000'000}) WorkerCases(b, n);
}

BENCHMARK(BM_Steering)
    ->ArgNames({"fish", "workers"})
    ->Apply(Cases)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Reference)
    ->ArgNames({"items", "workers"})
    ->Apply(Cases)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace shark
