#pragma once
// The game's command line.

#include <optional>
#include <string>

#include "platform/App.h"

namespace shark {

struct CommandLine {
    AppConfig Config;
    // --scene: the scene to start with; empty for the default one (SceneManager::StartSceneName).
    std::string StartScene;
    // Set when the program should exit at once with this code (help printed: 0; bad flags: 2).
    std::optional<int> ExitCode;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// Hooks the scene runtime into the frame and names the first scene: the one given with --scene, else
// the default start scene when its file exists (else none).
void InstallScenes(const CommandLine& cmd);

}  // namespace shark
