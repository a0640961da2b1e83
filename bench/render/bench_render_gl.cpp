// The fish renderer in a real OpenGL context: the benchmark sea's 100,000 visible fish culled, sorted,
// filled and drawn each frame at 540 × 960 into a hidden window (off-screen through EGL when there is no
// display, which on a machine without a GPU is Mesa's llvmpipe). Reports frames per second and the
// draw calls of a frame; the context's description is in the benchmark's label.
//
// GameFrame: a whole frame of the real game scene during a level at 1080 × 1920 (every system, the sea,
// the fish, the HUD), drawn and presented, with the high-quality option off (quality:0) and on
// (quality:1, the camera's water look). The goal is quality:1 at most 1.3 × quality:0 in the same run.
//
//   SDL_VIDEODRIVER=offscreen ./build/release/bench/bench_render_gl

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include <filesystem>
#include <random>
#include <string>

#include "FishScene.h"
#include "GameSceneBench.h"
#include "app/GameServices.h"
#include "core/GameBase.h"
#include "core/GameOptions.h"
#include "core/Main.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Graphics.h"
#include "platform/render/Window.h"
#include "platform/render/WindowHost.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/ui/UiDisplay.h"
#include "platform/uigfx/GfxUiRenderer.h"

namespace shark {
namespace {

void DrawVisibleFish(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.Hidden = true;
    options.VSync = false;  // as fast as the frames come
    std::unique_ptr<Window> window = Window::Open(options);
    std::unique_ptr<GlBackend> backend = window ? GlBackend::Create(window->IsEs()) : nullptr;
    if (!backend || !backend->SupportsInstancing()) {
        state.SkipWithError("no OpenGL context with instanced drawing");
        return;
    }
    state.SetLabel(backend->Description());

    bench::Scene scene;
    const glm::ivec2 size = window->DrawableSize();
    scene.camera.SetViewport(size);
    // A white sprite sheet: the fish show their tints; what is measured is the same either way.
    const std::vector<std::uint8_t> white(64 * 64 * 4, 255);
    const TextureHandle texture = backend->CreateTexture(64, 64, white);
    int drawCalls = 0;
    const auto frame = [&] {
        scene.root.Update();
        backend->BeginFrame(size);
        backend->Clear({0.13f, 0.45f, 0.62f, 1.0f});
        backend->SetCamera(scene.camera.View(), scene.camera.Projection());
        drawCalls = scene.renderer->Draw(*backend, texture);
        backend->EndFrame();
        backend->Present(size);
        window->Swap();
    };
    for (int i = 0; i < 3; ++i) frame();
    (void)backend->ReadPixels();  // the warm-up frames finished

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    (void)backend->ReadPixels();  // waits for the last frame's drawing
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] = static_cast<double>(state.iterations()) / seconds;
    state.counters["draw_calls"] = drawCalls;
    state.counters["visible"] = static_cast<double>(scene.renderer->Instances().size());
    backend->DestroyTexture(texture);
}
BENCHMARK(DrawVisibleFish)
    ->Name("DrawVisibleFish/visible:100000")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void GameFrame(benchmark::State& state) {
    const bool quality = state.range(0) != 0;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Statics::ResetAll();
    const std::filesystem::path profile = bench::FreshProfileFolder("shark-bench-gl");
    {
        const glm::ivec2 size{1080, 1920};
        WindowHost host;
        DisplayOptions display;
        display.Window.Size = size;
        display.Window.Hidden = true;
        display.Window.VSync = false;
        GfxUiRenderer ui;
        if (!host.Open(display)) {
            state.SkipWithError("no OpenGL context");
        } else {
            ui.Install();
            UiDisplay::SetSize(glm::vec2(size));
            AppConfig config;
            config.FixedTimestep = true;
            config.ProfileFolder = profile;
            bench::InstallGameScene();
            App app(config);
            bench::StartGame();
            for (int i = 0; i < 240; ++i) App::RunFrame(true);
            Main* main = Main::Instance();
            if (!main || !main->InMenu()) {
                state.SkipWithError("the game scene did not reach its menu");
            } else {
                GameOptions::SetQualityHi(quality);
                main->UpdatePostEffect();
                main->OnStartGame();
                // Past the screen fade, with the sea built around the shark.
                for (int i = 0; i < 120; ++i) App::RunFrame(true);
                state.SetLabel(
                    Str(host.Backend() ? static_cast<GlBackend*>(host.Backend())->Description() : "",
                        Graphics::PostEffect().On ? ", water look on" : ", water look off"));
                (void)host.Backend()->ReadPixels();
                const auto start = std::chrono::steady_clock::now();
                for (auto _ : state) App::RunFrame(true);
                (void)host.Backend()->ReadPixels();
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                state.counters["ms_per_frame"] = 1000.0 * seconds / static_cast<double>(state.iterations());
            }
        }
    }
    Statics::ResetAll();
    std::error_code ec;
    std::filesystem::remove_all(profile, ec);
}
BENCHMARK(GameFrame)
    ->Name("GameFrame/1080x1920/quality:0")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK(GameFrame)
    ->Name("GameFrame/1080x1920/quality:1")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
}  // namespace shark
