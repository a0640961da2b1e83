// The browser build's developer hooks, called from the page's JavaScript (Module.ccall) by the
// headless-browser test and by a developer at the browser's console: where a finger would have to go to
// tap a UI element, the world's state as --dump-state writes it, and schools added to the sea for a
// measurement of the frame with many fish (as bench_frame adds them). Only the web build has them.

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "app/StateDump.h"
#include "fishes/GameFishes.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiProbe.h"
#include "schools/FishWorld.h"
#include "world/GameMap.h"
#include "world/MapChunk.h"
#include "world/MapChunkSpawn.h"

namespace {
std::string& Answer() {
    static std::string text;
    return text;
}

int FishCount() {
    return shark::FishWorld::Exists() ? shark::FishWorld::Get().EntityCount() : 0;
}
}  // namespace

extern "C" {

// {"ok": bool, "x": px, "y": px, "why": text}: the element's centre in drawable pixels (origin top-left).
__attribute__((used)) const char* shark_web_tap_target(const char* path) {
    nlohmann::json answer;
    shark::GameObject* target = path ? shark::UiProbe::FindAny(path) : nullptr;
    if (!target) {
        answer = {{"ok", false}, {"why", std::string("no element ") + (path ? path : "")}};
    } else {
        const shark::TapCheck check = shark::UiProbe::CheckTap(*target);
        answer = {{"ok", check.Ok}, {"x", check.Window.x}, {"y", check.Window.y}, {"why", check.Why}};
    }
    Answer() = answer.dump();
    return Answer().c_str();
}

__attribute__((used)) int shark_web_dump_state(const char* file) {
    return file && shark::StateDump::Write(file) ? 1 : 0;
}

// Adds schools of about `fish` fish in all to the chunk the map made first, spread over a grid; returns
// the fish count after (0 without a map).
__attribute__((used)) int shark_web_add_fish(int fish) {
    shark::GameMap* map = shark::GameMap::Instance();
    shark::MapChunk* home = map ? map->ChunkAt(0, 0) : nullptr;
    if (!home || fish <= 0) return FishCount();
    const int schools =
        std::max(1, (fish + shark::GameFishes::MaxFishesPerCall - 1) / shark::GameFishes::MaxFishesPerCall);
    const int perSchool = fish / schools;
    if (perSchool < shark::MapChunkSpawn::MinSchool) return FishCount();
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(schools))));
    const float step = 2.0f * shark::GameMap::ChunkSize / static_cast<float>(side);
    for (int s = 0; s < schools; ++s) {
        shark::GameObject* o = shark::GameObject::Create("web school", &home->GetTransform());
        o->GetTransform().SetPosition(
            {-0.5f * shark::GameMap::ChunkSize + step * (0.5f + static_cast<float>(s % side)), 0.0f,
             -0.5f * shark::GameMap::ChunkSize + step * (0.5f + static_cast<float>(s / side))});
        o->AddComponent<shark::MapChunkSpawn>()->Spawn(perSchool);
    }
    return FishCount();
}

}  // extern "C"
