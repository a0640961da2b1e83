#pragma once
// The application and its frame loop. Each frame runs the phases below in this order on the main
// thread; the subsystems hook their work into the phases. Headless runs use the fixed 60 Hz clock.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Notification.h"

namespace shark {

enum class FramePhase {
    Input,       // stick, buttons, back key, touches to the UI
    Triggers,    // trigger volumes: enter, stay, exit
    Scene,       // pending Start calls, then Update
    Tweens,      // tweens advance
    Simulation,  // fish systems and their jobs; end-of-simulation command buffer
    LateUpdate,  // LateUpdate of every active component
    EndOfFrame,  // deferred destruction
    Draw,        // world sprites, fish, UI, console (not run headless)
    Count
};

struct AppConfig {
    bool Headless = false;
    std::optional<std::int64_t> Frames;  // stop after this many frames
    std::optional<std::uint64_t> Seed;
    std::filesystem::path ProfileFolder;    // empty: the platform's preference folder
    std::filesystem::path ResourcesFolder;  // empty: resources/ beside the executable
    // Headless runs go as fast as they can; a run standing in for the window paces itself to real time.
    bool RealTimePacing = false;
    // Draws, but on the fixed 60 Hz clock and the headless default seed: screenshots show the same
    // frame every run.
    bool FixedTimestep = false;
    // Calendar time: unset uses the system's clock, except on the fixed clock, which starts at
    // DefaultFixedDate; a value (seconds since 1970 UTC) starts the calendar there and moves it with the
    // frames.
    std::optional<std::int64_t> WallClockStart;
    bool RealWallClock = false;  // the system's calendar even on the fixed clock
};

class App {
public:
    static constexpr std::uint64_t DefaultHeadlessSeed = 1;
    // Exit code of a run that stopped because a scene it needs could not be loaded (missing, cut off,
    // malformed): without it the game would show an empty sea for ever.
    static constexpr int ExitSceneUnloadable = 5;
    // 2026-01-01 00:00:00 UTC: where the calendar of fixed-clock runs starts unless told otherwise.
    static constexpr std::int64_t DefaultFixedDate = 1767225600;

    explicit App(AppConfig config);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Sets up the services, runs frames until asked to quit or the frame budget is spent; returns the
    // process exit code.
    int Run();

    // One frame: every phase in order.
    void Step();
    // One frame on the current clock, without an App (tests drive frames this way); Draw only when asked.
    static void RunFrame(bool draw = false);

    const AppConfig& Config() const { return _config; }
    std::uint64_t Seed() const { return _seed; }

    // The work of one phase; subsystems add their handlers here.
    static Notification<>& Phase(FramePhase phase);
    static void Reset();

private:
    void Start();

    AppConfig _config;
    std::uint64_t _seed = DefaultHeadlessSeed;
    bool _started = false;
};

}  // namespace shark
