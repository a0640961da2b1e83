#pragma once
// The game's command line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/App.h"

namespace shark {

struct CommandLine {
    AppConfig Config;
    // --scene: the scene to start with; empty for the default one (SceneManager::StartSceneName).
    std::string StartScene;
    // --ads: "demo" (placeholder ads, the default) or "none" (no ad is ever ready).
    std::string Ads = "demo";
    // --window WxH: the window's size, also the size of screenshots.
    glm::ivec2 WindowSize{540, 960};
    // --screenshot FILE: a PNG of the last frame (--frames N), then exit.
    std::string Screenshot;
    // --sandbox: a test pattern of sprites on the sea, for an otherwise empty scene.
    bool Sandbox = false;
    // --autoplay: the autopilot steers the shark and the screen bot plays the screens (headless or
    // windowed); with a script, the script plays the screens and the autopilot only steers.
    bool Autoplay = false;
    // --script FILE: UI steps to play (app/UiScript.h); implies the fixed 60 Hz clock.
    std::string Script;
    // --audio: open the audio device in a headless run too (SDL_AUDIODRIVER=disk writes it to a file);
    // the run then keeps real-time pace, since sound plays at that pace.
    bool Audio = false;
    // --workers N: the fish jobs run on N threads (the calling one included); without it, as many as
    // the machine has up to MaxDefaultWorkers. A seeded run ends in the same state on any count.
    int Workers = 0;
    // --dump-state FILE: the world's state at the end of the run, as JSON (app/StateDump.h).
    std::string DumpState;
    // Set when the program should exit at once with this code (help printed: 0; bad flags: 2).
    std::optional<int> ExitCode;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The most fish-job threads a run takes unless --workers asks for more. On a 15-core host with 100 k
// fish, 8 threads finished the frame as fast as 15 or faster (the jobs' tails and the cores' shared
// caches eat the rest), while the idle workers' spinning took total CPU from 1.2 to 1.4-1.5 times the
// work done.
inline constexpr int MaxDefaultWorkers = 8;
// The machine's hardware threads, at most MaxDefaultWorkers.
int DefaultWorkerCount();

// The most --frames takes: over 190 days at 60 Hz, far beyond any soak run.
inline constexpr std::int64_t MaxFrames = 1'000'000'000;
// "120" → 120; nothing unless the whole text is a decimal number from 0 to MaxFrames.
std::optional<std::int64_t> ParseFrameCount(const std::string& text);

// Why `folder` cannot be the game's data (it holds no scene), or nothing when it can.
std::optional<std::string> MissingGameData(const std::filesystem::path& folder);

// What makes the parsed command line unplayable before anything opens: a resources folder (given, or
// the default one beside the program) without game data, or a --scene that names no scene in it.
std::optional<std::string> CheckGameData(const CommandLine& cmd);

// "540x960" → (540, 960); nothing unless both sides are whole numbers from 1 to 16384.
std::optional<glm::ivec2> ParseWindowSize(const std::string& text);

// Exit code of a screenshot run that found no display or no OpenGL to draw with (tests skip on it).
inline constexpr int ExitNoGraphics = 3;

// Hooks the scene runtime into the frame and names the first scene: the one given with --scene, else
// the default start scene when its file exists (else none).
void InstallScenes(const CommandLine& cmd);

// Installs the ads service the command line asks for; call it before the game core starts.
void InstallAds(const CommandLine& cmd);

}  // namespace shark
