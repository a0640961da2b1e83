/*
 * Times single calls on platform objects: seeded random draws, a notification raised to its
 * handlers, and an integer written to an on-disk store, with setup kept outside the timed loops.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/Notification.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"

using namespace shark;

static void BM_RandomRangeInt(benchmark::State& state) {
    Rng rng(1);
    for (auto _ : state) benchmark::DoNotOptimize(rng.Range(0, 1000));
}
BENCHMARK(BM_RandomRangeInt);

static void BM_RandomRotation(benchmark::State& state) {
    Rng rng(1);
    for (auto _ : state) benchmark::DoNotOptimize(rng.Rotation());
}
BENCHMARK(BM_RandomRotation);

static void BM_NotificationRaise(benchmark::State& state) {
    Notification<int> n;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i) n.Add([&sum](int v) { sum += v; });
    for (auto _ : state) n.Raise(1);
    benchmark::DoNotOptimize(sum);
    // Counts handler calls, not raises: 1000 iterations with 16 handlers give 16000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NotificationRaise)->Arg(1)->Arg(16);

// A durable profile write: the cost every setter of the profile pays.
static void BM_SqlitePreferenceSetInt(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "shark-bench-prefs";
    std::filesystem::remove_all(dir);
    {
        // The inner scope destroys the store before its directory is removed below.
        SqlitePreferenceStore store(dir);
        int i = 0;
        // Writes 1, 2, 3 and so on, so no write repeats the stored value.
        for (auto _ : state) store.SetInt("Coins", ++i);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqlitePreferenceSetInt)->Unit(benchmark::kMicrosecond);
