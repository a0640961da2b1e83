// Fish renderer cost per frame: cull, depth sort and instance fill over 200,000 sprites of which exactly
// 100,000 are in view, on one worker and on all workers. ns_per_sprite is the frame time divided by the
// visible sprites. Every heap allocation in the process is counted, so a frame that allocates once
// warmed up shows in allocs_per_frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <glm/geometric.hpp>

#include "AllocationCounter.h"
#include "platform/ecs/EntityPrototype.h"
#include "platform/ecs/Jobs.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/SystemGroup.h"
#include "platform/ecs/World.h"
#include "platform/render/CameraRig.h"
#include "render/SpriteSheetRenderer.h"
#include "schools/Sprite_Data.h"


namespace shark {
namespace {

constexpr int SpriteCount = 200000;
constexpr int VisibleCount = 100000;

// A school-sized sea: half the fish inside the camera's view, half in a band just beside it, shuffled so
// the cull's branch cannot be predicted. Headings, heights and sizes vary as they do in the game.
struct Scene {
    World world;
    SystemGroup root{world};
    SpriteSheetRenderer* renderer = nullptr;
    CameraRig camera;

    Scene() {
        camera.SetPosition({0.0f, 260.0f, 0.0f});
        camera.SetViewport({540, 960});
        const PlaneRect view = camera.VisibleRect();

        EntityPrototype fish;
        fish.Add<LocalToWorld>().Add<Sprite_Data>();
        std::vector<Entity> entities;
        world.CreateEntities(fish, SpriteCount, &entities);

        std::vector<bool> inside(SpriteCount, false);
        std::fill(inside.begin(), inside.begin() + VisibleCount, true);
        std::mt19937 random(42);
        std::shuffle(inside.begin(), inside.end(), random);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::uniform_real_distribution<float> angle(-3.14159f, 3.14159f);
        for (int i = 0; i < SpriteCount; ++i) {
            // Strictly inside, or in an equally wide band to the right of the view.
            const float u = 0.001f + 0.998f * unit(random);
            const float x = inside[i] ? view.XMin + u * view.Width() : view.XMax + 1.0f + u * view.Width();
            const float z = view.ZMin + (0.001f + 0.998f * unit(random)) * view.Height();
            const float a = angle(random);
            const glm::vec3 forward(std::sin(a), 0.0f, std::cos(a));
            const glm::vec3 up(0.0f, 1.0f, 0.0f);
            world.SetComponent(entities[static_cast<std::size_t>(i)],
                               LocalToWorld::FromAxes(glm::cross(up, forward), up, forward,
                                                      {x, 10.0f * (unit(random) - 0.5f), z}));
            Sprite_Data sprite;
            sprite.uv = {0.0625f, 0.0625f, 0.0625f * static_cast<float>(i % 16), 0.5f};
            sprite.color = {unit(random), unit(random), unit(random), 1.0f};
            sprite.scale = glm::vec3(8.0f + 4.0f * unit(random));
            world.SetComponent(entities[static_cast<std::size_t>(i)], sprite);
        }
        renderer = &root.AddSystem<SpriteSheetRenderer>();
        renderer->SetCamera(&camera);
    }
};

void CullSortFill(benchmark::State& state, int workers) {
    Jobs::ScopedWorkerCount scoped(workers);
    static Scene* scene = new Scene();  // built once, shared by both worker counts
    // Warm up: the first frames size the per-frame buffers.
    for (int i = 0; i < 3; ++i) scene->root.Update();
    if (static_cast<int>(scene->renderer->Instances().size()) != VisibleCount) {
        state.SkipWithError("the scene does not have the expected number of visible sprites");
        return;
    }

    const long long allocationsBefore = HeapAllocations();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene->root.Update();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(scene->renderer->Instances().data());
    }
    // Read before the counters are set: adding them allocates.
    const long long allocations = HeapAllocations() - allocationsBefore;
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns_per_sprite"] = seconds * 1e9 / (frames * VisibleCount);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["draw_calls"] = scene->renderer->SliceCount();
    state.counters["workers"] = Jobs::WorkerCount();
}

const bool registered = [] {
    const int all = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int workers : {1, all}) {
        const std::string name = "CullSortFill/sprites:" + std::to_string(SpriteCount) +
                                 "/visible:" + std::to_string(VisibleCount) +
                                 "/workers:" + std::to_string(workers);
        benchmark::RegisterBenchmark(name.c_str(), CullSortFill, workers)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

}  // namespace
}  // namespace shark
