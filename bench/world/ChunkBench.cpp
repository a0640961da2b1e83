// One map chunk: the seeded plan alone, and the whole generation (plan, templates instantiated, pieces
// posed, spawn points added) as the streamer runs it when the shark nears a new cell, without and with
// its schools. Budget: 2 ms per chunk, as up to four chunks may appear in one check.
//
// The shipped environment templates are used when they exist, else the tests' small fixtures (the
// label says which).

#include <benchmark/benchmark.h>

#include <string>

#include "core/CResources.h"
#include "core/GameOptions.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Statics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/trigger/TriggerSystem.h"
#include "schools/FishWorld.h"
#include "world/ChunkPlan.h"
#include "world/GameMap.h"
#include "world/MapChunk.h"

namespace shark {
namespace {

constexpr float GenSize = GameMap::ChunkSize / 3.0f;

ChunkPlanInput CellInput(int n) {
    ChunkPlanInput in;
    in.Latitude = -40 + (n / 70) % 60;
    in.Longitude = -20 + n % 70;
    in.Hash = GameMap::ChunkHash(in.Latitude, in.Longitude);
    in.Mission = 60;
    in.Hunters = 8;
    in.MaxFishes = 3000.0f;
    in.GenSize = GenSize;
    return in;
}

void BM_ChunkPlan(benchmark::State& state) {
    Rng shared(1);
    int n = 0;
    for (auto _ : state) {
        ChunkPlan plan = MakeChunkPlan(CellInput(n++), shared);
        benchmark::DoNotOptimize(plan.Objects.data());
    }
}
BENCHMARK(BM_ChunkPlan);

const char* UseTemplates() {
    Resources::SetRoot(Resources::DefaultRoot());
    if (CResources::Load<Template>("Prefab/Env/G0") && CResources::Load<Template>("Prefab/Env/E3"))
        return "shipped";
    CResources::Reset();
    Resources::SetRoot(SHARK_CHUNK_FIXTURES);
    return "fixtures";
}

void BM_ChunkGenerate(benchmark::State& state) {
    Statics::ResetAll();
    Log::SetStderr(false);
    // Installing registers the trigger type again, which must happen before any template naming it is
    // cached (the cached copy would point at the replaced registration).
    TriggerSystem::Install();
    state.SetLabel(UseTemplates());
    GameOptions::SetMission(60);
    GameObject* map = GameObject::Create("Map");
    int n = 0;
    for (auto _ : state) {
        const ChunkPlanInput in = CellInput(n++);
        GameObject* o = GameObject::Create("chunk", &map->GetTransform());
        auto* chunk = o->AddComponent<MapChunk>();
        chunk->Latitude = in.Latitude;
        chunk->Longitude = in.Longitude;
        chunk->Hash = in.Hash;
        chunk->Hunters = in.Hunters;
        chunk->Generate(0.0f, GenSize);
        benchmark::DoNotOptimize(chunk->Theme);
        state.PauseTiming();
        Object::Destroy(o);
        SceneRuntime::FlushDestroyed();
        state.ResumeTiming();
    }
    Statics::ResetAll();
}
BENCHMARK(BM_ChunkGenerate)->Unit(benchmark::kMicrosecond);

// The same with the schools filled from a budget of 1000 (the shoal value of the first upgrade level),
// which is what a new chunk costs in play: the spawner makes every fish entity of the chunk at once.
void BM_ChunkGenerateWithSchools(benchmark::State& state) {
    Statics::ResetAll();
    Log::SetStderr(false);
    TriggerSystem::Install();
    state.SetLabel(UseTemplates());
    GameOptions::SetMission(60);
    GameObject* map = GameObject::Create("Map");
    int n = 0;
    std::int64_t fish = 0;
    for (auto _ : state) {
        const ChunkPlanInput in = CellInput(n++);
        GameObject* o = GameObject::Create("chunk", &map->GetTransform());
        auto* chunk = o->AddComponent<MapChunk>();
        chunk->Latitude = in.Latitude;
        chunk->Longitude = in.Longitude;
        chunk->Hash = in.Hash;
        chunk->Hunters = in.Hunters;
        chunk->Generate(1000.0f, GenSize);
        benchmark::DoNotOptimize(chunk->Theme);
        state.PauseTiming();
        fish += FishWorld::Get().EntityCount();
        Object::Destroy(o);
        SceneRuntime::FlushDestroyed();
        // A fresh fish world each time, so every chunk pays for its own schools only.
        FishWorld::Shutdown();
        state.ResumeTiming();
    }
    state.counters["fish_per_chunk"] =
        benchmark::Counter(static_cast<double>(fish), benchmark::Counter::kAvgIterations);
    Statics::ResetAll();
}
BENCHMARK(BM_ChunkGenerateWithSchools)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace shark
