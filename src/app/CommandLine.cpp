#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneRuntime.h"

namespace shark {

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    AppConfig& c = result.Config;
    CLI::App cli{"Shark: steer a shark over the oceans of a small globe and eat schools of fish.", "shark"};
    std::int64_t frames = -1;
    std::uint64_t seed = 0;
    std::string profile, resources;
    cli.add_flag("--headless", c.Headless, "Run without a window or audio device, on a fixed 60 Hz clock");
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the shared random source (same seed, same run)");
    cli.add_option("--profile", profile, "Folder of the player's profile (default: the user's preference folder)");
    cli.add_option("--resources", resources, "Folder of the game's data (default: resources/ beside the program)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--scene", result.StartScene,
                   "Scene to start with, from resources/Scenes (default: \"" +
                       std::string(SceneManager::StartSceneName) + "\" if present)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        result.ExitCode = 0;
        return result;
    } catch (const CLI::ParseError& e) {
        std::cerr << "shark: " << e.what() << "\n\n" << cli.help();
        result.ExitCode = 2;
        return result;
    }
    if (framesOpt->count() > 0) c.Frames = frames;
    if (seedOpt->count() > 0) c.Seed = seed;
    c.ProfileFolder = profile;
    c.ResourcesFolder = resources;
    return result;
}

void InstallScenes(const CommandLine& cmd) {
    if (cmd.StartScene.empty()) {
        SceneRuntime::Install(std::string(SceneManager::StartSceneName), true);
    } else {
        SceneRuntime::Install(cmd.StartScene, false);
    }
}

}  // namespace shark
