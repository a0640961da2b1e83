/*
 * Turns the program's arguments into a CommandLine and applies some of its choices.
 * ParseCommandLine lets CLI11 check each option as text, using the small parsers below as
 * validators, and converts the accepted texts with the same parsers, so check and conversion
 * cannot disagree. On help or a bad argument it returns early with ExitCode set, and the settings
 * derived after parsing are then incomplete. CheckGameData looks at the folders and scene a parsed
 * CommandLine names, and the Install functions pass its scene and ads choices on.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Ads.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneRuntime.h"

namespace shark {

// hardware_concurrency may return 0 when the count is unknown, so the result is raised to 1 before
// MaxDefaultWorkers caps it.
int DefaultWorkerCount() {
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::min(threads, MaxDefaultWorkers);
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    // A reference into result: flags bound to c write straight into the returned value. CLI11 also
    // keeps references to the local strings, so they must live until parse has run.
    AppConfig& c = result.Config;
    CLI::App cli{"Shark: steer a shark over the oceans of a small globe and eat schools of fish.", "shark"};
    std::int64_t frames = -1;
    std::uint64_t seed = 0;
    std::string profile, resources;
    auto* headlessOpt = cli.add_flag("--headless", c.Headless,
                                     "Run without a window or audio device, on a fixed 60 Hz clock");
    // Checked as text: CLI11 would take a number too big for 64 bits as some other huge count and the
    // run would never end.
    std::string framesText;
    auto* framesOpt = cli.add_option("--frames", framesText, "Stop after N frames")
                          ->check(CLI::Validator(
                              [](std::string& text) {
                                  // An empty string from a validator means the text is accepted;
                                  // anything else becomes the error message.
                                  return ParseFrameCount(text)
                                             ? std::string()
                                             : Str("expected a whole number of frames from 0 to ", MaxFrames,
                                                   ", got ", text);
                              },
                              "N"));
    std::string window;
    cli.add_option("--window", window, "Window size WxH in pixels (default 540x960), also for screenshots")
        ->check(CLI::Validator(
            [](std::string& text) {
                return ParseWindowSize(text) ? std::string() : "expected WxH, e.g. 540x960, got " + text;
            },
            "WxH"));
    // CLI11 refuses --screenshot without --frames, but --frames 0 gets past this rule and is
    // caught after parsing.
    cli.add_option("--screenshot", result.Screenshot,
                   "Write frame N (--frames N) as a PNG and exit; exit code 3 when there is no OpenGL")
        ->needs(framesOpt)
        ->excludes(headlessOpt);
    cli.add_flag("--audio", result.Audio,
                 "With --headless: open the audio device anyway (SDL_AUDIODRIVER=disk writes the sound to "
                 "SDL_DISKAUDIOFILE) and keep real-time pace")
        ->needs(headlessOpt);
    cli.add_flag("--sandbox", result.Sandbox, "Draw a test pattern of sprites on the sea");
    cli.add_flag("--autoplay", result.Autoplay,
                 "The autopilot steers the shark and a bot plays the screens (with or without a window)");
    cli.add_option("--script", result.Script,
                   "Play the UI steps in FILE (wait, wait-screen, tap, drag, key, expect-text, screenshot, "
                   "quit) on the fixed 60 Hz clock; exit code 4 when a step cannot be done")
        ->check(CLI::ExistingFile);
    // The range applies only to a value that was given, so a Workers of 0 after parsing means the
    // option was absent and DefaultWorkerCount fills it in.
    cli.add_option(
           "--workers", result.Workers,
           "Threads for the fish jobs, the main one included (default: all the machine has, at most " +
               std::to_string(MaxDefaultWorkers) + ")")
        ->check(CLI::Range(1, 1024));
    cli.add_option("--dump-state", result.DumpState,
                   "At the end of the run write the world's state (frame, coins, sharks, a hash of the fish "
                   "positions) to FILE as JSON");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the shared random source (same seed, same run)");
    cli.add_option("--profile", profile,
                   "Folder of the player's profile (default: the user's preference folder)");
    // The checks run in order, so MissingGameData sees only an existing folder. Its nullopt means
    // data was found, which value_or turns into the validator's empty string.
    cli.add_option("--resources", resources,
                   "Folder of the game's data (default: resources/ beside the program)")
        ->check(CLI::ExistingDirectory)
        ->check(CLI::Validator(
            [](std::string& folder) { return MissingGameData(folder).value_or(std::string()); }, "DIR"));
    cli.add_option("--scene", result.StartScene,
                   "Scene to start with, from resources/Scenes (default: \"" +
                       std::string(SceneManager::StartSceneName) + "\" if present)");
    std::string wallClock;
    cli.add_option(
           "--wall-clock", wallClock,
           "Calendar time: \"real\", or seconds since 1970 UTC to start from (default: real with a window, "
           "2026-01-01 on the fixed clock, so seeded runs write the same profile)")
        ->check(CLI::Validator(
            [](std::string& text) {
                std::int64_t seconds = 0;
                // The number must use up the whole text: "12x" stops at the x and is refused, as
                // are an empty text and a value beyond 64 bits. A negative count passes.
                const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
                if (text == "real" || (ec == std::errc() && end == text.data() + text.size()))
                    return std::string();
                return "expected \"real\" or seconds since 1970, got " + text;
            },
            "real|SECONDS"));
    cli.add_option("--ads", result.Ads, "Ads service: demo (placeholders) or none (never ready)")
        ->check(CLI::IsMember({"demo", "none"}));
    try {
        // CallForHelp derives from ParseError, so it has to be caught first; otherwise --help
        // would be reported as an error with exit code 2.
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
    // Dereferenced without a test because the validator has already accepted this same text.
    // Without the option, frames stays -1, which the screenshot check below relies on.
    if (framesOpt->count() > 0) c.Frames = frames = *ParseFrameCount(framesText);
    if (seedOpt->count() > 0) c.Seed = seed;
    if (!window.empty()) result.WindowSize = *ParseWindowSize(window);
    if (!result.Screenshot.empty()) {
        if (frames < 1) {
            std::cerr << "shark: --screenshot needs --frames 1 or more\n";
            result.ExitCode = 2;
            return result;
        }
        c.FixedTimestep = true;
    }
    // A script replays the same run every time only on the fixed clock.
    if (!result.Script.empty()) c.FixedTimestep = true;
    // With no --wall-clock neither branch runs, and both clock fields keep their AppConfig
    // defaults.
    if (wallClock == "real") {
        c.RealWallClock = true;
    } else if (!wallClock.empty()) {
        std::int64_t seconds = 0;
        std::from_chars(wallClock.data(), wallClock.data() + wallClock.size(), seconds);
        c.WallClockStart = seconds;
    }
    if (result.Workers == 0) result.Workers = DefaultWorkerCount();
    // Empty when the option was not given; CheckGameData reads an empty ResourcesFolder as the
    // default root.
    c.ProfileFolder = profile;
    c.ResourcesFolder = resources;
    return result;
}

// from_chars takes no leading space or plus sign and reports overflow through ec. "60" gives 60;
// "60f" leaves ptr short of end and is refused; "-5" parses but fails the n < 0 test.
std::optional<std::int64_t> ParseFrameCount(const std::string& text) {
    std::int64_t n = -1;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (ec != std::errc() || ptr != end || n < 0 || n > MaxFrames) return std::nullopt;
    return n;
}

// Returns the complaint, or nullopt when the folder will do. One .json directly inside Scenes is
// enough; its contents are not read and subfolders are not searched.
std::optional<std::string> MissingGameData(const std::filesystem::path& folder) {
    // Every run starts from a scene; a folder without one would play an empty sea until told to stop.
    std::error_code ec;
    const auto scenes = folder / "Scenes";
    if (std::filesystem::is_directory(scenes, ec)) {
        for (const auto& entry : std::filesystem::directory_iterator(scenes, ec))
            if (entry.path().extension() == ".json") return std::nullopt;
    }
    return Str(folder.string(), " holds no game data (no scene in ", scenes.string(), ")");
}

// Also covers the default root, which the --resources validator never sees. The root is checked
// before the scene, so a folder without data gets its own message instead of an empty list of
// scenes.
std::optional<std::string> CheckGameData(const CommandLine& cmd) {
    const std::filesystem::path root =
        cmd.Config.ResourcesFolder.empty() ? Resources::DefaultRoot() : cmd.Config.ResourcesFolder;
    if (auto missing = MissingGameData(root)) return *missing + "; give the game's data with --resources DIR";
    if (cmd.StartScene.empty()) return std::nullopt;
    std::error_code ec;
    if (std::filesystem::is_regular_file(root / "Scenes" / (cmd.StartScene + ".json"), ec))
        return std::nullopt;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root / "Scenes", ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the message the same from run to run.
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return Str("--scene ", cmd.StartScene, ": no such scene in ", (root / "Scenes").string(),
               " (there are: ", list, ")");
}

// "540x960" splits at index 3 into "540" and "960". A missing side, as in "x960" or "540x", is
// refused before the split.
std::optional<glm::ivec2> ParseWindowSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return std::nullopt;
    // Returns 0 for a bad side, which no valid size can be. At most five digits reach stoi, so it
    // cannot overflow: 99999 converts and then fails the 16384 limit. In "1x2x3" the second side
    // is "2x3", refused for its x.
    auto side = [](const std::string& digits) -> int {
        if (digits.empty() || digits.size() > 5 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return 0;
        const int v = std::stoi(digits);
        return v >= 1 && v <= 16384 ? v : 0;
    };
    const int w = side(text.substr(0, x)), h = side(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return glm::ivec2(w, h);
}

// The flag is true only for the built-in start scene, which the --scene help allows to be absent;
// a scene named by the user passes false.
void InstallScenes(const CommandLine& cmd) {
    if (cmd.StartScene.empty()) {
        SceneRuntime::Install(std::string(SceneManager::StartSceneName), true);
    } else {
        SceneRuntime::Install(cmd.StartScene, false);
    }
}

// Only "none" acts here; "demo" and an absent option both leave the ads service as it is.
void InstallAds(const CommandLine& cmd) {
    if (cmd.Ads == "none") Ads::UseNone();
}

}  // namespace shark
