#pragma once
// What the benchmarks that run the real game scene share: a fresh profile folder, and the scene with the
// services a run of it needs, started the way the program starts it.

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "app/GameServices.h"
#include "core/GameBase.h"
#include "platform/App.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/ui/UiDisplay.h"

namespace shark::bench {

// An empty folder under the system's temporary folder; the caller removes it.
inline std::filesystem::path FreshProfileFolder(std::string_view name) {
    std::random_device rd;
    auto path = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
    return path;
}

// Before the App is made: the trigger spheres, the game scene and the game's services.
inline void InstallGameScene() {
    InstallTriggers();
    SceneRuntime::Install("game", false);
    InstallGameServices();
}

// Before the App is made, for a headless run on `profile` at a phone's size: installs the game scene
// and gives the configuration to make the App with.
inline AppConfig PrepareHeadlessGame(const std::filesystem::path& profile) {
    AppConfig config;
    config.Headless = true;
    config.ProfileFolder = profile;
    UiDisplay::SetSize({540.0f, 960.0f});
    InstallGameScene();
    return config;
}

// After the App is made: the game's start-up, as the program runs it.
inline void StartGame() {
    GameBase::Init();
    GameBase::InitGameBase();
}

}  // namespace shark::bench
