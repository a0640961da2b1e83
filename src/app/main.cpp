#include <memory>

#include "app/CommandLine.h"
#include "core/AdsAdapter.h"
#include "core/AnalyticsAdapter.h"
#include "core/GameBase.h"
#include "missions/GameMissionsLink.h"
#include "render/SpriteSheetRendererGroup.h"
#include "schools/AtlasSprites.h"
#include "schools/FishLifecycleSetup.h"
#include "schools/FishWorld.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/render/MainCameraAdapter.h"
#include "platform/render/RenderSandbox.h"
#include "platform/render/WindowHost.h"
#include "platform/trigger/TriggerSystem.h"
#include "platform/ui/UiInput.h"
#include "platform/uigfx/GfxUiRenderer.h"
#include "platform/uigfx/UiWindowInput.h"

int main(int argc, char** argv) {
    auto cmd = shark::ParseCommandLine(argc, argv);
    if (cmd.ExitCode) return *cmd.ExitCode;
    const bool screenshot = !cmd.Screenshot.empty();
    auto host = std::make_unique<shark::WindowHost>();
    auto uiRenderer = std::make_unique<shark::GfxUiRenderer>();
    // A screenshot is drawn at exactly the size asked for, so the UI is laid out for that size.
    auto uiWindow = std::make_unique<shark::UiWindowInput>(screenshot ? cmd.WindowSize : glm::ivec2(0));
    if (!cmd.Config.Headless) {
        shark::DisplayOptions display;
        display.Window.Size = cmd.WindowSize;
        display.Screenshot = cmd.Screenshot;
        display.ScreenshotFrame = cmd.Config.Frames.value_or(1);
#ifndef NDEBUG
        display.FrameTimeOverlay = !screenshot;
#endif
        display.BackKey = [] { return shark::UiInput::Back(); };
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
            uiRenderer->Install();
        }
    }
    shark::InstallScenes(cmd);
    shark::InstallAds(cmd);
    shark::AnalyticsAdapter::Install();
    shark::AdsAdapter::Install();
    shark::GameMissionsLink::Install();
    shark::FishWorld::Install();
    shark::InstallFishLifecycleSystems();
    shark::AtlasSprites::Install();
    shark::FishWorld::FishSystems().AddSystem<shark::SpriteSheetRendererGroup>();
    shark::TriggerSystem::Install();
    shark::MainCameraAdapter::Install();
    if (cmd.Sandbox) shark::RenderSandbox::Install();
    shark::App app(cmd.Config);
    shark::GameBase::Init();
    int result = app.Run();
    if (screenshot && !host->ScreenshotWritten()) result = 1;
    // Everything the run built goes down in a known order, before static destructors run; the window
    // first, while the textures it drew still have their back-end.
    uiWindow.reset();
    host.reset();
    uiRenderer.reset();
    shark::Statics::ResetAll();
    return result;
}
