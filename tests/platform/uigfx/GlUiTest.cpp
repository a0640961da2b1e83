/*
 * Draws real UI through an off-screen SDL window with OpenGL and judges it by the pixels read
 * back. Each test opens a window host, installs the renderer, builds widgets with the fixture and
 * raises the frame phases by hand. The pictures are declared outside the block that owns the
 * window, so the checks run on plain memory after the renderer and the host are gone. Where no
 * window can be opened, the tests are skipped.
 */
#include <SDL.h>

#include <cstdlib>

#include "IgnoreDriverLeaks.h"
#include "platform/Ads.h"
#include "platform/App.h"
#include "platform/Device.h"
#include "platform/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/WindowHost.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiFixture.h"
#include "platform/uigfx/GfxUiRenderer.h"
#include "platform/uigfx/KitOverlay.h"

using namespace shark;
using shark::uitest::UiFixture;

namespace {

// The image is row-major with four bytes a pixel. At height 100, yFromBottom 10 reads row 89.
// Nothing is range-checked, so x and y must lie inside the image.
glm::u8vec4 PixelAt(const RgbaImage& image, int x, int yFromBottom) {
    const int y = image.Height - 1 - yFromBottom;  // image files start at the top
    const std::uint8_t* p = &image.Pixels[(static_cast<std::size_t>(y) * image.Width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Zero-initialised, so modifiers, repeat count and timestamp do not carry stack garbage into the
// event queue.
SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

using GlUi = UiFixture;

}  // namespace

TEST_F(GlUi, MasksClipOnTheGpuAndTheBackKeyQuitsOnlyWhenNothingTakesIt) {
    [[maybe_unused]] IgnoreDriverLeaks ignore;
    // SDL reads this variable when its video part starts, so it has to be set before Open. The 1
    // replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    bool backTaken = true;
    RgbaImage image;
    {
        WindowHost host;
        DisplayOptions options;
        options.Window.Size = {100, 100};
        // Captured by reference, so flipping backTaken later changes the answer without opening
        // the window again.
        options.BackKey = [&] { return backTaken; };
        if (!host.Open(options)) GTEST_SKIP() << "no off-screen OpenGL on this machine";
        GfxUiRenderer renderer;
        renderer.Install();
        Graphics::MainCamera().SetBackgroundColor({0, 0, 0, 1});
        // Window, display and reference resolution agree, so one canvas unit is one pixel and the
        // expected columns can be worked out from the layout below.
        UiDisplay::SetSize({100.0f, 100.0f});
        Root->ReferenceResolution = {100.0f, 100.0f};

        // A 40 x 20 mask at 30 … 70 by 40 … 60 over a wider green image; a red quad outside it.
        RectTransform* view = Make("View", glm::vec2(0.5f), glm::vec2(0.5f), {}, {40.0f, 20.0f});
        view->GetGameObject().AddComponent<RectMask>();
        // Unmasked, this image would cover columns 5 to 94, so the black at columns 29 and 70 can
        // only come from the clipping.
        MakeImage("Wide", {}, {90.0f, 10.0f}, &view->GetGameObject())->Color = {0, 1, 0, 1};
        // Centred at 50 - 40 = 10, it covers 5 to 15 on both axes and would vanish if the mask's
        // clip stayed on for later quads.
        MakeImage("Corner", {-40.0f, -40.0f}, {10.0f, 10.0f})->Color = {1, 0, 0, 1};

        Time::BeginFrame();
        App::Phase(FramePhase::Draw).Raise();
        // Has to happen inside this block, while the host and its backend exist.
        image = host.Backend()->ReadPixels();

        SDL_Event escape = Key(SDLK_ESCAPE);
        // SDL copies the event into its queue; the Input phase raised next is what consumes it.
        SDL_PushEvent(&escape);
        App::Phase(FramePhase::Input).Raise();
        EXPECT_FALSE(Application::QuitRequested()) << "an open screen took the back key";
        backTaken = false;
        SDL_Event back = Key(SDLK_AC_BACK);
        SDL_PushEvent(&back);
        App::Phase(FramePhase::Input).Raise();
        EXPECT_TRUE(Application::QuitRequested());
    }
    ASSERT_EQ(image.Width, 100);
    ASSERT_EQ(image.Height, 100);
    const glm::u8vec4 green(0, 255, 0, 255), red(255, 0, 0, 255), black(0, 0, 0, 255);
    EXPECT_EQ(PixelAt(image, 50, 50), green);
    EXPECT_EQ(PixelAt(image, 30, 50), green);  // the mask's first column
    EXPECT_EQ(PixelAt(image, 69, 50), green);  // and its last
    EXPECT_EQ(PixelAt(image, 29, 50), black);
    EXPECT_EQ(PixelAt(image, 70, 50), black);
    EXPECT_EQ(PixelAt(image, 10, 10), red);  // drawn after the mask, unclipped
}

// The atlas reaches the GPU: a coin is drawn in its own gold, and an ad placeholder covers the frame.
TEST_F(GlUi, AtlasSpritesAndTheAdPlaceholderReachTheFrame) {
    [[maybe_unused]] IgnoreDriverLeaks ignore;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RgbaImage plain, withAd;
    {
        WindowHost host;
        DisplayOptions options;
        options.Window.Size = {180, 320};
        if (!host.Open(options)) GTEST_SKIP() << "no off-screen OpenGL on this machine";
        GfxUiRenderer renderer;
        renderer.Install();
        Graphics::MainCamera().SetBackgroundColor({0, 0, 0, 1});
        UiDisplay::SetSize({180.0f, 320.0f});
        // The window is a quarter of the 720 x 1280 canvas, so the coin is 64 pixels wide and
        // pixel (90, 235) is its middle.
        MakeImage("Coin", {0.0f, 300.0f}, {256.0f, 256.0f})->Sprite = "coin";
        Time::BeginFrame();
        App::Phase(FramePhase::Draw).Raise();
        plain = host.Backend()->ReadPixels();

        // Created only after the first picture is taken, so that picture shows the coin without a
        // placeholder.
        KitOverlay overlay;
        DemoAds& demo = Ads::UseDemo();
        overlay.Install();
        App::Phase(FramePhase::Input).Raise();
        demo.ShowRewarded("revive", [](bool) {});
        Time::BeginFrame();
        App::Phase(FramePhase::Draw).Raise();
        withAd = host.Backend()->ReadPixels();
        // Done while the renderer and the window are still alive, since both are destroyed at the
        // end of this block.
        overlay.Uninstall();
    }
    ASSERT_EQ(plain.Width, 180);
    // The coin's centre (canvas (360, 940) of 720 x 1280) in its star's pale gold.
    const glm::u8vec4 coin = PixelAt(plain, 90, 235);
    EXPECT_GT(coin.r, 200);
    EXPECT_GT(coin.g, 180);
    EXPECT_LT(coin.b, 200) << "gold, not the white of an unknown sprite";
    const glm::u8vec4 corner = PixelAt(plain, 2, 2);
    EXPECT_EQ(corner, glm::u8vec4(0, 0, 0, 255));
    // The placeholder's dark shade over everything, the coin included.
    const glm::u8vec4 shaded = PixelAt(withAd, 90, 235);
    EXPECT_LT(shaded.r, 60);
    // This corner was bare background before, so a change here shows that the placeholder reaches
    // the edge of the frame and not only the coin.
    EXPECT_NE(PixelAt(withAd, 2, 2), corner);
}
