// The whole game frame: the game scene in play (an adventure: the same sea, hunters and HUD, with no
// mission or energy to end the day while it is measured) on day 15 (hunters in every chunk but the
// first), the shoal upgrade at level 49, the four chunks round the corner the shark starts near, and the
// HUD laid out and drawn into a recording UI renderer, every system of a frame as the headless game runs
// it.
//
//   GameFrame/fish:0/workers:W          the scene as the game builds it (its fish count is reported)
//   GameFrame/fish:N/workers:W          the same with schools added to make about N fish
//   PacedFrame/fish:100000/workers:W    frames paced at 60 Hz (the main thread sleeps out each frame),
//                                       so idle workers show in the CPU they burn between frames
//   StartToMenu                         from the start of the game scene to its interactive menu
//
// Counters: ms_per_frame (wall), cpu_ms_per_frame (the whole process: every thread), allocs_per_frame
// (heap allocations of the game's frames, counted by the benchmark's allocator), allocating_frames (how
// many of the timed frames allocated at all: a steady frame allocates nothing, a bite or a new school
// may), ui_draw_allocs_per_frame (those of drawing the UI into the recording renderer, which allocates to
// record), fish, heap_bytes_per_fish (heap the day at sea holds beyond the menu's, per fish it added);
// the paced case adds main_cpu_ms (the main thread's CPU), job_ms (CPU time inside job batches on the
// other threads), cpu_ratio = cpu_ms_per_frame / (main_cpu_ms + job_ms) and
// cpu_ms_between_frames (what the process burns while the main thread sleeps out the frame).
//
//   ./build/release/bench/bench_frame --benchmark_filter=GameFrame

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "AllocationCounter.h"
#include "GameSceneBench.h"
#include "app/GameServices.h"
#include "core/GameBase.h"
#include "core/GameOptions.h"
#include "core/Main.h"
#include "core/PlayerSharkLink.h"
#include "fishes/GameFishes.h"
#include "platform/App.h"
#include "platform/Statics.h"
#include "platform/ecs/Jobs.h"
#include "platform/ecs/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/ui/UiDisplay.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiSystem.h"
#include "schools/BoidSystem.h"
#include "schools/FishWorld.h"
#include "world/GameMap.h"
#include "world/MapChunk.h"
#include "world/MapChunkSpawn.h"

using namespace shark;

namespace {

constexpr int ShoalLevel = 49;
constexpr int Day15 = 14;  // 0-based mission: hunters in every chunk but the first, not a boss day
constexpr int MinAddedSchools = 48;

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

int FishCount() {
    return FishWorld::Exists() ? FishWorld::Get().EntityCount() : 0;
}

// Heap bytes in use (glibc's count: small blocks and mapped large ones).
double HeapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The game process from its start to a day at sea, torn down when it goes.
class GameAtSea {
public:
    // fish: 0 for the scene as the game builds it, else schools are added up to that many fish.
    GameAtSea(int workers, int fish)
        : _workers(workers), _profile(bench::FreshProfileFolder("shark-bench-frame")) {
        Statics::ResetAll();
        Jobs::SetWorkerCount(workers);
        const AppConfig config = bench::PrepareHeadlessGame(_profile);
        _app = std::make_unique<App>(config);
        bench::StartGame();
        GameOptions::SetUFishLevel(ShoalLevel);
        GameOptions::SetUPowerLevel(ShoalLevel);  // energy for the whole measurement
        GameOptions::SetMission(Day15);
        for (int i = 0; i < 240; ++i) App::RunFrame();
        Main* main = Main::Instance();
        if (!main || !main->InMenu()) {
            _error = "the game scene did not reach its menu";
            return;
        }
        // The adventure: the same sea, hunters and HUD, with no mission or energy to end the day while
        // it is measured.
        const double menuHeap = HeapBytesInUse();
        const int menuFish = FishCount();
        main->OnAdventure();
        if (IPlayerShark* shark = PlayerSharkLink::Get()) shark->SetReviveSafeTime(1e6f);  // never eaten
        // The four chunks that meet at (250, 250): the shark's own and the three it swims towards.
        GameMap* map = GameMap::Instance();
        if (!map) {
            _error = "no game map";
            return;
        }
        map->GenerateForPosition({200.0f, 0.0f, 200.0f});
        if (fish > 0) AddSchools(*map, fish);
        // Past the screen fade, the schools faded in.
        for (int i = 0; i < 120; ++i) App::RunFrame();
        if (GameBase::Pause) _error = "the day is not being played";
        const int fishAdded = FishCount() - menuFish;
        if (fishAdded > 0) _heapBytesPerFish = (HeapBytesInUse() - menuHeap) / fishAdded;
    }
    ~GameAtSea() {
        _app.reset();
        Statics::ResetAll();
        std::error_code ec;
        std::filesystem::remove_all(_profile, ec);
    }

    const char* Error() const { return _error.empty() ? nullptr : _error.c_str(); }
    // Heap allocations made while the UI was drawn, the recording renderer's own included.
    long long UiAllocations() const { return _uiAllocations; }
    // Heap bytes the day at sea holds beyond the menu's, per fish it added (chunks, hunters and all).
    double HeapBytesPerFish() const { return _heapBytesPerFish; }

    void Frame() {
        App::RunFrame();
        const long long beforeUi = HeapAllocations();
        UiSystem::DrawAll(_ui);
        _uiAllocations += HeapAllocations() - beforeUi;
        benchmark::DoNotOptimize(_ui.Calls().size());
        _ui.Clear();
    }

private:
    // Schools of the game's own spawn points on a grid over the four chunks, sized to bring the sea up
    // to the fish asked for: at least four dozen points, more where a school would pass the most fish
    // one spawn makes (GameFishes::MaxFishesPerCall).
    void AddSchools(GameMap& map, int fish) {
        MapChunk* home = map.ChunkAt(0, 0);
        const int wanted = fish - FishCount();
        const int schools = std::max(
            MinAddedSchools, (wanted + GameFishes::MaxFishesPerCall - 1) / GameFishes::MaxFishesPerCall);
        const int perSchool = wanted / schools;
        if (!home || perSchool < MapChunkSpawn::MinSchool) return;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(schools))));
        const float step = 2.0f * GameMap::ChunkSize / static_cast<float>(side);
        for (int s = 0; s < schools; ++s) {
            GameObject* o = GameObject::Create("bench school", &home->GetTransform());
            o->GetTransform().SetPosition(
                {-0.5f * GameMap::ChunkSize + step * (0.5f + static_cast<float>(s % side)), 0.0f,
                 -0.5f * GameMap::ChunkSize + step * (0.5f + static_cast<float>(s / side))});
            o->AddComponent<MapChunkSpawn>()->Spawn(perSchool);
        }
    }

    int _workers;
    std::filesystem::path _profile;
    std::unique_ptr<App> _app;
    RecordingUiRenderer _ui;
    std::string _error;
    long long _uiAllocations = 0;
    double _heapBytesPerFish = 0.0;
};

int AllWorkers() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The game at sea for a case's arguments (fish, workers), past ten warm-up frames; null (the case
// skipped with the reason) when it could not be set up.
std::unique_ptr<GameAtSea> WarmGameAtSea(benchmark::State& state) {
    auto game =
        std::make_unique<GameAtSea>(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
    if (game->Error()) {
        state.SkipWithError(game->Error());
        return nullptr;
    }
    for (int i = 0; i < 10; ++i) game->Frame();
    return game;
}

void GameFrame(benchmark::State& state) {
    const std::unique_ptr<GameAtSea> at = WarmGameAtSea(state);
    if (!at) return;
    GameAtSea& game = *at;
    const long long allocationsBefore = HeapAllocations();
    const long long uiAllocationsBefore = game.UiAllocations();
    const double cpuBefore = ProcessCpuSeconds();
    double seconds = 0.0;
    long long allocatingFrames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const long long before = HeapAllocations() - game.UiAllocations();
        game.Frame();
        allocatingFrames += HeapAllocations() - game.UiAllocations() != before;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    // Read before the counters are set: adding them allocates.
    const long long uiAllocations = game.UiAllocations() - uiAllocationsBefore;
    const long long allocations = HeapAllocations() - allocationsBefore - uiAllocations;
    const double frames = static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = 1000.0 * seconds / frames;
    state.counters["cpu_ms_per_frame"] = 1000.0 * cpu / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["ui_draw_allocs_per_frame"] = static_cast<double>(uiAllocations) / frames;
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["heap_bytes_per_fish"] = game.HeapBytesPerFish();
    state.counters["fish"] = FishCount();
    state.counters["workers"] = Jobs::WorkerCount();
}

void PacedFrame(benchmark::State& state) {
    const std::unique_ptr<GameAtSea> at = WarmGameAtSea(state);
    if (!at) return;
    GameAtSea& game = *at;
    constexpr auto Period = std::chrono::nanoseconds(16'666'667);
    Jobs::CountBatchTime(true);
    const double jobBefore = Jobs::BatchSecondsOffCaller();
    const double cpuBefore = ProcessCpuSeconds();
    const double mainBefore = ThreadCpuSeconds();
    auto next = std::chrono::steady_clock::now();
    double betweenFrames = 0.0;
    for (auto _ : state) {
        game.Frame();
        const double frameEnd = ProcessCpuSeconds();
        next += Period;
        std::this_thread::sleep_until(next);
        betweenFrames += ProcessCpuSeconds() - frameEnd;
    }
    const double main = ThreadCpuSeconds() - mainBefore;
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    const double job = Jobs::BatchSecondsOffCaller() - jobBefore;
    Jobs::CountBatchTime(false);
    const double frames = static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_frame"] = 1000.0 * cpu / frames;
    state.counters["main_cpu_ms"] = 1000.0 * main / frames;
    state.counters["job_ms"] = 1000.0 * job / frames;
    state.counters["cpu_ratio"] = cpu / std::max(1e-12, main + job);
    state.counters["cpu_ms_between_frames"] = 1000.0 * betweenFrames / frames;
    state.counters["fish"] = FishCount();
    state.counters["workers"] = Jobs::WorkerCount();
}

void StartToMenu(benchmark::State& state) {
    Jobs::ScopedWorkerCount oneWorker(1);
    double toMenu = 0.0;
    double first = -1.0;  // the process's first start, with nothing cached yet
    int frames = 0;
    for (auto _ : state) {
        Statics::ResetAll();
        Jobs::SetWorkerCount(1);
        const std::filesystem::path profile = bench::FreshProfileFolder("shark-bench-frame");
        {
            const auto start = std::chrono::steady_clock::now();
            const AppConfig config = bench::PrepareHeadlessGame(profile);
            App app(config);
            bench::StartGame();
            // The first frame loads the game scene; the menu takes taps once Main says it is shown.
            frames = 0;
            Main* main = nullptr;
            while (frames < 600 && !((main = Main::Instance()) && main->InMenu())) {
                App::RunFrame();
                ++frames;
            }
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (first < 0.0) first = seconds;
            toMenu += seconds;
        }
        Statics::ResetAll();
        std::error_code ec;
        std::filesystem::remove_all(profile, ec);
    }
    state.counters["ms_to_menu"] = 1000.0 * toMenu / static_cast<double>(state.iterations());
    state.counters["first_ms_to_menu"] = 1000.0 * first;
    state.counters["frames_to_menu"] = frames;
}

void FrameCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"fish", "workers"});
    for (int workers : {1, 4, AllWorkers()}) b->Args({0, workers});
    for (int workers : {4, 8, AllWorkers()}) b->Args({100'000, workers});
    for (int workers : {1, 8, AllWorkers()}) b->Args({1'000'000, workers});
}

BENCHMARK(GameFrame)->Apply(FrameCases)->Unit(benchmark::kMillisecond)->Iterations(240)->UseRealTime();
BENCHMARK(PacedFrame)
    ->ArgNames({"fish", "workers"})
    ->Args({100'000, 4})
    ->Args({100'000, 8})
    ->Args({100'000, AllWorkers()})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->UseRealTime();
BENCHMARK(StartToMenu)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
