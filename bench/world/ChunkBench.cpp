// One map chunk: the seeded plan alone, and the whole generation (plan, templates instantiated, pieces
// posed, spawn points added) as the streamer runs it when the shark nears a new cell, without and with
// its schools. Budget: 2 ms per chunk, as up to four chunks may appear in one check.
//
// The shipped environment templates are used when they exist, else the tests' small fixtures (the
// label says which).

#include <benchmark/benchmark.h>

#include <string>

#include "app/GameComponents.h"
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

// Generates one new chunk per iteration under a map, as the streamer does, with `budget` fish for its
// schools; with schools, each chunk gets a fresh fish world so it pays for its own fish only.
void GenerateChunks(benchmark::State& state, float budget) {
    Statics::ResetAll();
    Log::SetStderr(false);
    // The environment templates name the world's, sharks' and fish world's components (and the trigger
    // sphere); they are cached after this.
    RegisterGameComponents();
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
        chunk->Generate(budget, GenSize);
        benchmark::DoNotOptimize(chunk->Theme);
        state.PauseTiming();
        if (budget > 0.0f) fish += FishWorld::Get().EntityCount();
        Object::Destroy(o);
        SceneRuntime::FlushDestroyed();
        if (budget > 0.0f) FishWorld::Shutdown();
        state.ResumeTiming();
    }
    if (budget > 0.0f) {
        state.counters["fish_per_chunk"] =
            benchmark::Counter(static_cast<double>(fish), benchmark::Counter::kAvgIterations);
    }
    Statics::ResetAll();
}

void BM_ChunkGenerate(benchmark::State& state) {
    GenerateChunks(state, 0.0f);
}
BENCHMARK(BM_ChunkGenerate)->Unit(benchmark::kMicrosecond);

// With a budget of 1000 (the shoal value of the first upgrade level): what a new chunk costs in play,
// where the spawner makes every fish entity of the chunk at once.
void BM_ChunkGenerateWithSchools(benchmark::State& state) {
    GenerateChunks(state, 1000.0f);
}
BENCHMARK(BM_ChunkGenerateWithSchools)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace shark
