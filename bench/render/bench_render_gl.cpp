// The fish renderer in a real OpenGL context: the benchmark sea's 100,000 visible fish culled, sorted,
// filled and drawn each frame at 540 × 960 into a hidden window (off-screen through EGL when there is no
// display, which on a machine without a GPU is Mesa's llvmpipe). Reports frames per second and the
// draw calls of a frame; the context's description is in the benchmark's label.
//
//   SDL_VIDEODRIVER=offscreen ./build/release/bench/bench_render_gl

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FishScene.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Window.h"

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

}  // namespace
}  // namespace shark
