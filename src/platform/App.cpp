/*
 * Sets up the engine services for a run and drives its frames. Run calls Start once, which picks
 * the clock, calendar, seed, resource root and preference store, then repeats Step until a quit is
 * requested or the frame budget is spent. Step goes through the static RunFrame, which raises one
 * notification per phase; those handler lists are shared by the whole process and do not belong to
 * an App. In the browser the page calls back for each frame in place of the loop.
 */
#include "platform/App.h"

#include <csignal>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/RemoteSwitches.h"
#include "platform/Resources.h"
#include "platform/Statics.h"
#include "platform/Time.h"

namespace shark {

namespace {
// Built on first use, so a static initialiser elsewhere can add a handler before this file's own
// statics exist. The enum value is the index; Count only sizes the array and must not be passed as
// a phase.
std::array<Notification<>, static_cast<std::size_t>(FramePhase::Count)>& Phases() {
    static std::array<Notification<>, static_cast<std::size_t>(FramePhase::Count)> phases;
    return phases;
}

Statics::Registrar reg("App", &App::Reset);

extern "C" void OnStopSignal(int) {
    Application::Quit();
}
}  // namespace

App::App(AppConfig config) : _config(std::move(config)) {}

App::~App() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

Notification<>& App::Phase(FramePhase phase) {
    return Phases()[static_cast<std::size_t>(phase)];
}

void App::Reset() {
    for (auto& p : Phases()) p.Clear();
}

void App::Start() {
    _started = true;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    const bool fixed = _config.Headless || _config.FixedTimestep;
    if (fixed) {
        Time::UseClock(std::make_unique<FixedClock>());
    } else {
        Time::UseClock(std::make_unique<SystemClock>());
    }

    // A WallClockStart wins even over RealWallClock. Without one, a fixed run starts at
    // DefaultFixedDate unless RealWallClock is set, and other runs keep the calendar already in
    // place.
    if (_config.WallClockStart || (fixed && !_config.RealWallClock)) {
        const auto start = std::chrono::system_clock::time_point(
            std::chrono::seconds(_config.WallClockStart.value_or(DefaultFixedDate)));
        Device::UseWallClock(std::make_unique<FrameWallClock>(start));
    }

    // The level-start analytics tell online players from offline ones; tests that need either answer
    // set it after this.
    Device::UseNetworkProbe(std::make_unique<SystemNetworkProbe>());

    // Stays after the calendar choice, because an unseeded run off the fixed clock takes its seed
    // from Device::UtcNow.
    _seed = _config.Seed.value_or(
        fixed ? DefaultHeadlessSeed
              : static_cast<std::uint64_t>(Device::UtcNow().time_since_epoch().count()));
    Random::InitState(_seed);

    Resources::SetRoot(_config.ResourcesFolder.empty() ? Resources::DefaultRoot() : _config.ResourcesFolder);

    const auto folder = _config.ProfileFolder.empty() ? Preferences::DefaultFolder() : _config.ProfileFolder;
    Preferences::SetFolder(folder);
    auto store = std::make_unique<SqlitePreferenceStore>(folder);
    Log::Info(Str("[platform] profile: ", store->Path().string()));
    Preferences::Use(std::move(store));
    RemoteSwitches::Start(folder.string());

    Log::Info(Str("[platform] ", Application::EngineVersion(), ", ",
                  _config.Headless ? "headless" : "windowed", ", seed ", _seed, ", resources ",
                  Resources::Root().string()));
}

void App::Step() {
    RunFrame(!_config.Headless);
}

void App::RunFrame(bool draw) {
    Time::BeginFrame();
    RemoteSwitches::Update();
    for (std::size_t i = 0; i < Phases().size(); ++i) {
        const auto phase = static_cast<FramePhase>(i);
        if (phase == FramePhase::Draw && !draw) continue;
        Phases()[i].Raise();
    }
}

#ifdef __EMSCRIPTEN__
namespace {
// In the browser the page owns the loop: one frame per animation frame (the display's pace), and Run
// never returns; the page lives until its tab closes. Each frame's own time goes to the page, which
// shows and reports it.
struct BrowserLoop {
    App* Game = nullptr;
    std::int64_t Frames = 0;
};

void BrowserFrame(void* arg) {
    auto& loop = *static_cast<BrowserLoop*>(arg);
    const auto& limit = loop.Game->Config().Frames;
    // Tested before stepping: with Frames at 3, three callbacks step and the fourth only logs and
    // cancels the loop.
    if (Application::QuitRequested() || (limit && loop.Frames >= *limit)) {
        Log::Info(Str("[platform] stopped after ", loop.Frames, " frames (", Time::RealtimeSinceStartup(), " s)"));
        emscripten_cancel_main_loop();
        return;
    }
    const double start = emscripten_get_now();
    loop.Game->Step();
    ++loop.Frames;
    // clang-format off
    EM_ASM({ if (Module["sharkFrameDone"]) Module["sharkFrameDone"]($0); }, emscripten_get_now() - start);
    // clang-format on
}
}  // namespace
#endif

int App::Run() {
    if (!_started) Start();
#ifdef __EMSCRIPTEN__
    // Static because Emscripten unwinds out of Run here while the page keeps calling back with
    // this pointer.
    static BrowserLoop loop;
    loop.Game = this;
    emscripten_set_main_loop_arg(BrowserFrame, &loop, 0, 1);
#endif
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    std::int64_t frames = 0;
    while (!Application::QuitRequested() && (!_config.Frames || frames < *_config.Frames)) {
        Step();
        ++frames;
        if (_config.RealTimePacing) {
            const int fps = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
            // The deadline advances by a fixed step, not from the current time, so a late wake-up
            // shortens the next sleep instead of adding up. At 60 fps a step is 1000000 / 60 =
            // 16666 microseconds; a frame that took 5000 sleeps for about 11666.
            next += std::chrono::microseconds(1000000 / fps);
            const auto now = clock::now();
            if (next > now)
                std::this_thread::sleep_until(next);
            else
                next = now;  // fell behind: do not try to catch up in a burst
        }
    }
    Log::Info(Str("[platform] stopped after ", frames, " frames (", Time::RealtimeSinceStartup(), " s)"));
    return Application::ExitCode();
}

}  // namespace shark
