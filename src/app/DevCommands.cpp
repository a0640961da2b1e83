/*
 * Registers three console commands that read or change the running game and answer through the
 * log. The handlers keep no state of their own: each looks up the current shark or the saved
 * mission when it is called, so they can be registered before any scene exists.
 */
#include "app/DevCommands.h"

#include <charconv>
#include <string>

#include "core/GameOptions.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/console/Console.h"
#include "platform/scene/SceneRuntime.h"
#include "schools/FishWorld.h"
#include "sharks/PlayerTargetBehaviour.h"

namespace shark {

namespace {

void Stats(const std::vector<std::string>&) {
    std::string line = Str("[console] frame ", Time::FrameCount(), ", fish ", FishWorld::Get().EntityCount(),
                           ", scene objects ", SceneRuntime::ObjectsInMemory());
    // The shark's part is added only while one exists, so the command also works in scenes without
    // a player.
    if (const PlayerTargetBehaviour* shark = PlayerTargetBehaviour::Instance()) {
        line += Str(", shark size ", shark->Size, " energy ", shark->Health, "/", shark->HealthMax,
                    " fish eaten ", shark->FishEated);
    }
    Log::Info(line);
}

// Levels are counted from 1 here, as the player sees them; the profile keeps the 0-based mission.
void Level(const std::vector<std::string>& args) {
    if (!args.empty()) {
        int level = 0;
        const std::string& a = args.front();
        const auto [end, error] = std::from_chars(a.data(), a.data() + a.size(), level);
        // The whole argument must be a number: "3x" stops early and "0" is below the first level,
        // so both leave the mission untouched. Arguments after the first are ignored.
        if (error != std::errc() || end != a.data() + a.size() || level < 1) {
            Log::Info(Str("[console] level: \"", a, "\" is not a level number (1 or more)"));
            return;
        }
        // "level 5" stores mission 4; asking with plain "level" adds the 1 back and shows 5.
        GameOptions::SetMission(level - 1);
        Log::Info(Str("[console] the next level is ", level));
        return;
    }
    Log::Info(
        Str("[console] level ", GameOptions::Mission() + 1, GameOptions::LevelIsBoss() ? " (boss)" : ""));
}

void Energy(const std::vector<std::string>&) {
    // Looked up on each call, because the scene may have no shark.
    PlayerTargetBehaviour* shark = PlayerTargetBehaviour::Instance();
    if (!shark) {
        Log::Info("[console] energy: no shark in this scene");
        return;
    }
    shark->RestoreFullHealth();
    Log::Info(Str("[console] energy ", shark->Health));
}

}  // namespace

void DevCommands::Install() {
    Console::Register("stats", "frame, fish and object counts, and the shark's size and energy", "", &Stats);
    Console::Register("level", "shows the level, or sets the one the next start plays", "[level]", &Level);
    Console::Register("energy", "fills the shark's energy", "", &Energy);
}

}  // namespace shark
