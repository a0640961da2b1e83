#include <memory>

#include "app/CommandLine.h"
#include "app/DevCommands.h"
#include "app/GameServices.h"
#include "app/ScreenBot.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "app/UiScript.h"
#include "core/GameBase.h"
#include "core/TouchControlsAdapter.h"
#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Haptics.h"
#include "platform/Log.h"
#include "platform/PublisherKit.h"
#include "platform/Statics.h"
#include "platform/console/Console.h"
#include "platform/console/ConsoleWindow.h"
#include "platform/ecs/Jobs.h"
#include "platform/input/FlightControls.h"
#include "platform/input/GameInput.h"
#include "platform/input/GameInputWindow.h"
#include "platform/render/RenderSandbox.h"
#include "platform/render/WindowHost.h"
#include "platform/ui/UiDisplay.h"
#include "platform/uigfx/GfxUiRenderer.h"
#include "platform/uigfx/KitOverlay.h"
#include "platform/uigfx/UiWindowInput.h"
#include "schools/FlightInput.h"
#include "sharks/AutopilotSenses.h"

namespace {
// The free-flight controller of a fish-school viewer scene reads the keyboard and mouse this way.
struct FlightInputFromControls final : shark::IFlightInput {
    float GetAxis(std::string_view name) const override { return shark::FlightControls::Axis(name); }
    bool GetKey(shark::FlightKey key) const override { return shark::FlightControls::Held(Map(key)); }
    bool GetKeyDown(shark::FlightKey key) const override { return shark::FlightControls::WentDown(Map(key)); }
    static shark::FlightControls::Key Map(shark::FlightKey key) {
        switch (key) {
            case shark::FlightKey::LeftShift:
                return shark::FlightControls::Key::LeftShift;
            case shark::FlightKey::R:
                return shark::FlightControls::Key::R;
            case shark::FlightKey::Alpha1:
                break;
        }
        return shark::FlightControls::Key::Alpha1;
    }
};
FlightInputFromControls flightInput;
}  // namespace

int main(int argc, char** argv) {
    // From the first line on, so the console shows the whole run.
    shark::Console::CaptureLog();
    auto cmd = shark::ParseCommandLine(argc, argv);
    if (cmd.ExitCode) return *cmd.ExitCode;
    // Without its data, or with a start scene that is not there, the game would show an empty sea for ever.
    if (const auto wrong = shark::CheckGameData(cmd)) {
        shark::Log::Error("[main] " + *wrong);
        return 2;
    }
    // A bad script is found before anything opens.
    std::unique_ptr<shark::ScriptRunner> script;
    if (!cmd.Script.empty()) {
        shark::ParsedScript parsed = shark::UiScript::Load(cmd.Script);
        if (parsed.Error) {
            shark::Log::Error(
                shark::Str("[script] ", cmd.Script, ":", parsed.Error->Line, ": ", parsed.Error->Message));
            return shark::ScriptRunner::ExitFailed;
        }
        script = std::make_unique<shark::ScriptRunner>(cmd.Script, std::move(parsed.Steps));
    }
    const bool screenshot = !cmd.Screenshot.empty();
    auto host = std::make_unique<shark::WindowHost>();
    auto uiRenderer = std::make_unique<shark::GfxUiRenderer>();
    // A screenshot is drawn at exactly the size asked for, so the UI is laid out for that size.
    auto uiWindow = std::make_unique<shark::UiWindowInput>(screenshot ? cmd.WindowSize : glm::ivec2(0));
    auto inputWindow = std::make_unique<shark::GameInputWindow>();
    auto console = std::make_unique<shark::ConsoleWindow>();
    auto kit = std::make_unique<shark::KitOverlay>();
    if (!cmd.Config.Headless) {
        shark::DisplayOptions display;
        display.Window.Size = cmd.WindowSize;
        display.Screenshot = cmd.Screenshot;
        display.ScreenshotFrame = cmd.Config.Frames.value_or(1);
#ifndef NDEBUG
        display.FrameTimeOverlay = !screenshot;
#endif
        // The open screen hears the back key first; the game only when no screen took it.
        display.BackKey = [] { return shark::GameInput::RouteBack(); };
        if (!host->Open(display)) {
            if (screenshot) {
                shark::Log::Error("[render] no screenshot: nothing to draw with");
                return shark::ExitNoGraphics;
            }
            shark::Log::Warning(
                "[render] no window: running the headless game at real-time pace instead (Ctrl+C stops)");
            cmd.Config.Headless = true;
            cmd.Config.RealTimePacing = true;
        } else if (!screenshot) {
            // v-sync paces the loop where the driver honours it; this keeps to 60 fps where it does not.
            cmd.Config.RealTimePacing = true;
        }
        if (host->IsOpen()) {
            uiWindow->Attach(*host);
            inputWindow->Attach(*host);
            uiRenderer->Install();
            console->Install(*host);
            kit->Install();
            if (!screenshot) shark::PublisherKit::UseSystemBrowser();
        }
    }
    // Sound and pulses belong to a player at a window; a headless run opens the device only when asked.
    // Without one the game runs the same, on the silent back-end.
    if ((host->IsOpen() && !screenshot) || cmd.Audio) shark::Audio::UseMixer();
    if (host->IsOpen() && !screenshot) shark::Haptics::UseDevices(true);
    if (cmd.Audio) cmd.Config.RealTimePacing = true;
    // Without a window nothing tells the UI its size; it is laid out for the size a window would have.
    if (!host->IsOpen()) shark::UiDisplay::SetSize(glm::vec2(cmd.WindowSize));
    // The program's own fingers go first in the Input phase, as the window's event pump does, so the
    // frame's input sample sees what they did; the script reads the frame after the host has drawn it.
    std::unique_ptr<shark::ScreenBot> bot;
    if (script) {
        script->UseBackend(host->IsOpen() ? host->Backend() : nullptr);
        script->UseScreens(&shark::MainScreenState);
        script->Install();
    } else if (cmd.Autoplay) {
        bot = std::make_unique<shark::ScreenBot>();
        bot->Install();
    }
    shark::InstallTriggers();
    // After the window's event pump, so each frame reads this frame's input.
    shark::GameInput::Install();
    shark::TouchControlsAdapter::Install();
    shark::FlightInputLink::Use(&flightInput);
    if (cmd.Autoplay) shark::AutopilotSenses::Install();
    shark::InstallScenes(cmd);
    shark::InstallAds(cmd);
    shark::InstallGameServices();
    if (cmd.Sandbox) shark::RenderSandbox::Install();
    shark::DevCommands::Install();
    if (cmd.Workers > 0) shark::Jobs::SetWorkerCount(cmd.Workers);
    shark::App app(cmd.Config);
    shark::GameBase::Init();
    int result = app.Run();
    if (screenshot && !host->ScreenshotWritten()) result = 1;
    if (!cmd.DumpState.empty() && !shark::StateDump::Write(cmd.DumpState) && result == 0) result = 1;
    if (script) {
        // The loop stops without a quit request only when the frame budget is spent.
        script->RunEnded(!shark::Application::QuitRequested());
        if (script->Failed()) result = script->ExitCode();
    }
    // Everything the run built goes down in a known order, before static destructors run; the window
    // first, while the textures it drew still have their back-end.
    script.reset();
    bot.reset();
    kit.reset();
    console.reset();
    inputWindow.reset();
    uiWindow.reset();
    host.reset();
    uiRenderer.reset();
    shark::Statics::ResetAll();
    return result;
}
