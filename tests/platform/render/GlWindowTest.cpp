/*
 * Opens a hidden-display window host, queues one sprite and one instanced quad, raises a single
 * Draw phase and checks the screenshot it writes, then checks that a queued quit event is noticed
 * in the Input phase. The sprite and the pass callback wait in the global Graphics state until the
 * Draw phase runs. The picture is read back from disk after the host is destroyed, and world
 * points are turned into pixels with the main camera.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "IgnoreDriverLeaks.h"
#include "TempDir.h"
#include "platform/App.h"
#include "platform/Device.h"
#include "platform/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageFile.h"
#include "platform/render/WindowHost.h"


using namespace shark;

namespace {
glm::u8vec4 PixelAt(const RgbaImage& image, glm::vec2 screen) {
    const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    // Pixels are four bytes each, row after row: (2, 2) in a 90 wide image starts at byte (2 * 90
    // + 2) * 4 = 728. There is no bounds check, so the point must lie inside the image.
    const std::uint8_t* p = &image.Pixels[(static_cast<std::size_t>(y) * image.Width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}
}  // namespace

TEST(GlWindow, DrawsSpritesAndInstancesOverTheBackgroundAndQuitsOnClose) {
    [[maybe_unused]] IgnoreDriverLeaks ignore;
    // Must be set before the host opens, because SDL picks its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    TempDir dir;
    const auto file = dir.Path() / "frame.png";
    {
        WindowHost host;
        DisplayOptions options;
        options.Window.Size = {90, 160};
        options.Screenshot = file;
        options.ScreenshotFrame = 1;
        if (!host.Open(options)) GTEST_SKIP() << "no off-screen OpenGL on this machine";
        EXPECT_TRUE(Device::SupportsInstancing());

        CameraRig& camera = Graphics::MainCamera();
        camera.SetPosition({0, 120, 0});
        camera.SetBackgroundColor({1, 0, 0, 1});
        Sprite sprite;
        sprite.Size = {30, 30};
        sprite.Color = {0, 1, 0, 1};
        Graphics::WorldSprites().Draw(sprite);
        // The callback runs during the Draw phase, so it builds its quad locally and captures
        // nothing. The span needs q only for the length of the call.
        Graphics::WorldPass().Add([](IRenderBackend& b, const CameraRig&) {
            QuadInstance q;
            q.Position = {0, 0, -50};
            q.SetScale({30, 20});
            q.SetColor({0, 0, 1, 1});
            DrawInstances(b, Textures::Resolve(Textures::White(), b), std::span<const QuadInstance>(&q, 1));
        });

        Time::BeginFrame();
        App::Phase(FramePhase::Draw).Raise();
        ASSERT_TRUE(host.ScreenshotWritten());

        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        // SDL_PushEvent only queues the event; the quit request appears once this phase has
        // handled it.
        App::Phase(FramePhase::Input).Raise();
        EXPECT_TRUE(Application::QuitRequested());
    }
    const auto image = LoadImageFile(file);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Width, 90);
    ASSERT_EQ(image->Height, 160);
    const CameraRig& camera = Graphics::MainCamera();
    EXPECT_EQ(PixelAt(*image, {2, 2}), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(*image, camera.WorldToScreen({0, 0, 0})), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(PixelAt(*image, camera.WorldToScreen({0, 0, -50})), glm::u8vec4(0, 0, 255, 255));
    // Z is up on the screen: the instance below the sprite in the world is below it in the picture.
    EXPECT_LT(camera.WorldToScreen({0, 0, -50}).y, camera.WorldToScreen({0, 0, 0}).y);
}
