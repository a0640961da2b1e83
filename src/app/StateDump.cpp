#include "app/StateDump.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/GameOptions.h"
#include "platform/Log.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "schools/Boid.h"
#include "schools/BoidGroup.h"
#include "schools/FishWorld.h"
#include "sharks/Shark.h"

namespace shark {

namespace {

// FNV-1a over the bytes of each value, in the order given.
struct Fnv {
    std::uint64_t Value = 14695981039346656037ull;
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) Value = (Value ^ bytes[i]) * 1099511628211ull;
    }
};

std::string Hex(std::uint64_t value) {
    static const char* digits = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = digits[value & 15];
    return text;
}

nlohmann::json Vec(const glm::vec3& v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

}  // namespace

bool StateDump::Write(const std::filesystem::path& file) {
    nlohmann::json state;
    state["frame"] = SceneRuntime::Step();
    state["coins"] = GameOptions::Coins();
    state["mission"] = GameOptions::Mission();
    state["levelCoins"] = GameOptions::LevelCoins;
    state["levelScore"] = GameOptions::LevelScore;
    state["levelFishes"] = GameOptions::LevelFishes;
    state["levelSharks"] = GameOptions::LevelSharks;

    nlohmann::json sharks = nlohmann::json::array();
    for (const Shark* s : GameObject::FindObjectsOfType<Shark>()) {
        sharks.push_back({{"name", s->GetGameObject().Name()},
                          {"skin", s->SkinName()},
                          {"ai", s->AI},
                          {"size", s->Size},
                          {"health", s->Health},
                          {"fishEaten", s->FishEated},
                          {"position", Vec(s->GetTransform().Position())}});
    }
    state["sharks"] = std::move(sharks);

    // Only the steered fish: the same set the steering walks, in the query's order, which depends on the
    // world's structural changes and never on the threads.
    int fishCount = 0;
    Fnv fishHash;
    if (FishWorld::Exists()) {
        EntityQuery fish =
            FishWorld::Get().Query().Read<LocalToWorld>().Read<Boid>().Read<BoidGroup>().Build();
        fish.ForEach<const LocalToWorld>([&](const LocalToWorld& t) {
            const glm::vec3 p = t.Position();
            fishHash.Add(&p, sizeof p);
            ++fishCount;
        });
    }
    state["fish"] = {{"count", fishCount}, {"positionsHash", Hex(fishHash.Value)}};
    // What a long run could pile up: scene objects (live, and held until the end of the frame), entities
    // of the fish world, running tweens.
    state["live"] = {{"objects", SceneRuntime::ObjectCount()},
                     {"objectsInMemory", SceneRuntime::ObjectsInMemory()},
                     {"entities", FishWorld::Exists() ? FishWorld::Get().EntityCount() : 0},
                     {"tweens", Tweens::Count()}};

    std::ofstream out(file, std::ios::trunc);
    out << state.dump(1) << '\n';
    out.close();
    if (!out) {
        Log::Error("[dump] cannot write the world state to " + file.string());
        return false;
    }
    Log::Info("[dump] world state written to " + file.string());
    return true;
}

}  // namespace shark
