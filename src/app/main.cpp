#include "app/CommandLine.h"
#include "core/GameBase.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/trigger/TriggerSystem.h"

int main(int argc, char** argv) {
    auto cmd = shark::ParseCommandLine(argc, argv);
    if (cmd.ExitCode) return *cmd.ExitCode;
    if (!cmd.Config.Headless) {
        // No window back-end in this build yet: play the same loop headless, at real-time pace.
        shark::Log::Info("[platform] no window back-end yet: running the headless runtime at real-time pace (Ctrl+C stops)");
        cmd.Config.Headless = true;
        cmd.Config.RealTimePacing = true;
    }
    shark::InstallScenes(cmd);
    shark::TriggerSystem::Install();
    shark::App app(cmd.Config);
    shark::GameBase::Init();
    const int result = app.Run();
    // Everything the run built goes down in a known order, before static destructors run.
    shark::Statics::ResetAll();
    return result;
}
