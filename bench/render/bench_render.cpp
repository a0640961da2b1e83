// Fish renderer cost per frame: cull, depth sort and instance fill over 200,000 sprites of which exactly
// 100,000 are in view, on one worker and on all workers. ns_per_sprite is the frame time divided by the
// visible sprites; speedup is against the one-worker case of the same run. Every heap allocation in the
// process is counted, so a frame that allocates once warmed up shows in allocs_per_frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "FishScene.h"
#include "platform/ecs/Jobs.h"

namespace shark {
namespace {

using bench::Scene;
using bench::SpriteCount;
using bench::VisibleCount;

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
    // Against the one-worker case of the same run (registered first).
    static double oneWorkerSeconds = 0.0;
    if (workers == 1) {
        oneWorkerSeconds = seconds / frames;
    } else if (oneWorkerSeconds > 0.0) {
        state.counters["speedup"] = oneWorkerSeconds / (seconds / frames);
    }
}

const bool registered = [] {
    const int all = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Seven workers: the core count the renderer's scaling goal is stated for.
    std::vector<int> counts;
    for (int workers : {1, 4, 7, all})
        if (workers <= all && std::find(counts.begin(), counts.end(), workers) == counts.end())
            counts.push_back(workers);
    for (int workers : counts) {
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
