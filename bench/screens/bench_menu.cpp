// The menu's frame: the game scene with its screens laid out and drawn into a recording UI renderer,
// and the sea with its fish behind them, every system of a frame on one worker. The goal is under 1 ms
// of CPU per frame, so the menu leaves a phone's core almost idle.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "GameSceneBench.h"
#include "app/GameServices.h"
#include "core/GameBase.h"
#include "core/Main.h"
#include "platform/App.h"
#include "platform/Statics.h"
#include "platform/ecs/Jobs.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/ui/UiDisplay.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiSystem.h"

using namespace shark;

namespace {

void BM_MenuFrame(benchmark::State& state) {
    Statics::ResetAll();
    Jobs::ScopedWorkerCount oneWorker(1);
    const std::filesystem::path profile = bench::FreshProfileFolder("shark-bench");
    const AppConfig config = bench::PrepareHeadlessGame(profile);
    {
        App app(config);
        bench::StartGame();
        // Into the menu, past its fade-in and the first sea build.
        for (int i = 0; i < 240; ++i) App::RunFrame();
        Main* main = Main::Instance();
        if (!main || !main->InMenu()) {
            state.SkipWithError("the game scene did not reach its menu");
        } else {
            RecordingUiRenderer ui;
            for (auto _ : state) {
                App::RunFrame();
                UiSystem::DrawAll(ui);
                benchmark::DoNotOptimize(ui.Calls().size());
                ui.Clear();
            }
            UiSystem::DrawAll(ui);
            state.counters["ui_calls"] = static_cast<double>(ui.Calls().size());
        }
    }
    Statics::ResetAll();
    std::error_code ec;
    std::filesystem::remove_all(profile, ec);
}
// The whole process's CPU time, so work that lands on a worker thread counts too.
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->MeasureProcessCPUTime();

}  // namespace
