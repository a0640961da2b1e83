// Trigger spheres per frame: the grid against testing every pair, on the same moving spheres, so one run
// gives the ratio. Arguments: sphere count, mean spacing between neighbours.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/trigger/SphereTrigger.h"
#include "platform/trigger/TriggerGrid.h"
#include "platform/trigger/TriggerSystem.h"
#include "platform/trigger/TriggerWorld.h"

namespace shark {
namespace {

// Spheres spread over a square sea the way a level spreads sharks, spawn points and landmarks, each
// drifting at up to a shark's speed per frame.
struct Sea {
    std::vector<TriggerGrid::Proxy> Proxies;
    std::vector<glm::vec3> Velocity;
    float Half = 0.0f;

    Sea(int count, float spacing) {
        Rng rng(7);
        Half = 0.5f * spacing * std::sqrt(static_cast<float>(count));
        for (int i = 0; i < count; ++i) {
            const glm::vec3 c{rng.Range(-Half, Half), rng.Range(-2.0f, 2.0f), rng.Range(-Half, Half)};
            Proxies.push_back(
                {c, rng.Range(2.0f, 20.0f), static_cast<std::uint64_t>(i), static_cast<std::uint32_t>(i)});
            Velocity.push_back({rng.Range(-1.0f, 1.0f), 0.0f, rng.Range(-1.0f, 1.0f)});
        }
    }

    void Move() {
        for (std::size_t i = 0; i < Proxies.size(); ++i) {
            glm::vec3& c = Proxies[i].Center;
            c += Velocity[i];
            if (std::abs(c.x) > Half) Velocity[i].x = -Velocity[i].x;
            if (std::abs(c.z) > Half) Velocity[i].z = -Velocity[i].z;
        }
    }
};

void AllPairs(const std::vector<TriggerGrid::Proxy>& proxies, std::vector<std::uint64_t>& keys) {
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        const TriggerGrid::Proxy& a = proxies[i];
        for (std::size_t j = i + 1; j < proxies.size(); ++j) {
            const TriggerGrid::Proxy& b = proxies[j];
            if (a.Owner == b.Owner) continue;
            const glm::vec3 d = a.Center - b.Center;
            const float reach = a.Radius + b.Radius;
            if (d.x * d.x + d.y * d.y + d.z * d.z <= reach * reach)
                keys.push_back(TriggerGrid::PairKey(a.Slot, b.Slot));
        }
    }
}

void BM_AllPairsReference(benchmark::State& state) {
    Sea sea(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)));
    std::vector<std::uint64_t> keys;
    for (auto _ : state) {
        sea.Move();
        keys.clear();
        AllPairs(sea.Proxies, keys);
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
    state.counters["pairs"] = static_cast<double>(keys.size());
}

void BM_GridFindPairs(benchmark::State& state) {
    Sea sea(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)));
    TriggerGrid grid;
    std::vector<std::uint64_t> keys;
    for (auto _ : state) {
        sea.Move();
        keys.clear();
        grid.FindPairs(sea.Proxies, keys);
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
    state.counters["pairs"] = static_cast<double>(keys.size());
}

// The whole frame as the game runs it: move, find pairs, diff against the last frame.
void BM_WorldStep(benchmark::State& state) {
    Sea sea(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)));
    TriggerWorld world;
    std::vector<TriggerId> ids;
    for (const auto& p : sea.Proxies) ids.push_back(world.Create({p.Center, p.Radius, p.Owner, true}));
    std::size_t events = 0;
    for (auto _ : state) {
        sea.Move();
        for (std::size_t i = 0; i < ids.size(); ++i) world.SetCenter(ids[i], sea.Proxies[i].Center);
        const TriggerEvents& e = world.Step();
        events += e.Enter.size() + e.Stay.size() + e.Exit.size();
    }
    benchmark::DoNotOptimize(events);
    state.counters["pairs"] = static_cast<double>(world.PairCount());
}

// The same through the scene: SphereTrigger components on moving objects, with the calls sent to them.
void BM_SceneTriggers(benchmark::State& state) {
    Statics::ResetAll();
    SceneRuntime::Install();
    TriggerSystem::Install();
    Sea sea(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)));
    std::vector<GameObject*> objects;
    for (const auto& p : sea.Proxies) {
        GameObject* o = GameObject::Create("S");
        o->GetTransform().SetPosition(p.Center);
        o->AddComponent<SphereTrigger>()->Radius = p.Radius;
        objects.push_back(o);
    }
    for (auto _ : state) {
        sea.Move();
        for (std::size_t i = 0; i < objects.size(); ++i)
            objects[i]->GetTransform().SetPosition(sea.Proxies[i].Center);
        TriggerSystem::Run();
    }
    state.counters["pairs"] = static_cast<double>(TriggerSystem::World().PairCount());
    Statics::ResetAll();
}

// 10,000 spheres a few hundred units apart, as in play; and a crowded sea with many live pairs.
#define SEAS ->Args({10000, 200})->Args({10000, 20})->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_AllPairsReference) SEAS;
BENCHMARK(BM_GridFindPairs) SEAS;
BENCHMARK(BM_WorldStep) SEAS;
BENCHMARK(BM_SceneTriggers) SEAS;

}  // namespace
}  // namespace shark
