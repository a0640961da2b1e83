#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "IgnoreDriverLeaks.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/console/Console.h"
#include "platform/console/ConsoleWindow.h"
#include "platform/render/Graphics.h"
#include "platform/render/WindowHost.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "platform/uigfx/GfxUiRenderer.h"

using namespace shark;

namespace {

SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

// Counts differing pixels, four bytes at a time, and leaves the fourth byte out of the comparison.
// Only the length both images share is compared, so an empty image gives 0.
int Differing(const RgbaImage& a, const RgbaImage& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.Pixels.size() && i < b.Pixels.size(); i += 4)
        if (a.Pixels[i] != b.Pixels[i] || a.Pixels[i + 1] != b.Pixels[i + 1] ||
            a.Pixels[i + 2] != b.Pixels[i + 2])
            ++n;
    return n;
}

// Through the real window and GPU: the back-quote key shows the console over the frame and hides it
// again, and the ImGui back-ends built here draw on the off-screen driver's context.
TEST(ConsoleWindowGl, BackQuoteShowsAndHidesTheWindowOverTheFrame) {
    [[maybe_unused]] IgnoreDriverLeaks ignore;
    // Has to be set before the host opens, because SDL reads the variable when it starts its video
    // driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Console::CaptureLog();
    Log::Info("[test] a line for the log window");
    // Declared outside the block so that the images outlive the window they were read from.
    RgbaImage hidden, shown, hiddenAgain;
    {
        WindowHost host;
        DisplayOptions options;
        options.Window.Size = {320, 240};
        if (!host.Open(options)) GTEST_SKIP() << "no off-screen OpenGL on this machine";
        Graphics::MainCamera().SetBackgroundColor({0, 0, 0, 1});
        ConsoleWindow console;
        ASSERT_TRUE(console.Install(host));
        EXPECT_TRUE(Console::HasWindow());
        // Input comes before Draw, so a key pushed ahead of a call already takes effect in that
        // frame.
        auto frame = [&] {
            App::Phase(FramePhase::Input).Raise();
            Time::BeginFrame();
            App::Phase(FramePhase::Draw).Raise();
            return host.Backend()->ReadPixels();
        };
        hidden = frame();
        SDL_Event key = Key(SDLK_BACKQUOTE);
        SDL_PushEvent(&key);
        frame();  // ImGui's first frame only lays the window out
        EXPECT_TRUE(Console::Visible());
        shown = frame();
        SDL_PushEvent(&key);
        hiddenAgain = frame();
        EXPECT_FALSE(Console::Visible());
        console.Uninstall();
        EXPECT_FALSE(Console::HasWindow());
    }
    EXPECT_GT(Differing(hidden, shown), 1000) << "the console window covers part of the frame";
    EXPECT_EQ(Differing(hidden, hiddenAgain), 0);
}

// The window as the game has it: the UI's own labels (stb_truetype through the game's font) and the
// console in one program and one frame. ImGui builds its font atlas with the same stb library the
// labels use; a second, differently built copy of stb_truetype in the program once made the console's
// first frame die inside the rectangle packer, which the test above, drawing no label, never saw.
using ConsoleOverUi = uitest::UiFixture;

TEST_F(ConsoleOverUi, OpensOverTheGameLabelsAndBothStayOnScreen) {
    [[maybe_unused]] IgnoreDriverLeaks ignore;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Console::CaptureLog();
    Log::Info("[test] a line for the log window");
    RgbaImage before, open, later;
    {
        WindowHost host;
        DisplayOptions options;
        options.Window.Size = {180, 320};
        if (!host.Open(options)) GTEST_SKIP() << "no off-screen OpenGL on this machine";
        GfxUiRenderer renderer;
        renderer.Install();
        Graphics::MainCamera().SetBackgroundColor({0, 0, 0, 1});
        UiDisplay::SetSize({180.0f, 320.0f});
        // A white label across the bottom fifth, below where the console's window opens.
        RectTransform* r = Make("Label", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 20.0f}, {700.0f, 200.0f});
        Text* label = r->GetGameObject().AddComponent<Text>();
        label->Content = "SHARK";
        label->FontSize = 150.0f;
        label->Alignment = TextAnchor::MiddleCenter;

        ConsoleWindow console;
        ASSERT_TRUE(console.Install(host));
        auto frame = [&] {
            App::Phase(FramePhase::Input).Raise();
            Time::BeginFrame();
            App::Phase(FramePhase::Draw).Raise();
            return host.Backend()->ReadPixels();
        };
        before = frame();
        SDL_Event key = Key(SDLK_BACKQUOTE);
        SDL_PushEvent(&key);
        frame();  // the font atlas is built and the window laid out here
        ASSERT_TRUE(Console::Visible());
        open = frame();
        later = frame();
        console.Uninstall();
    }
    ASSERT_EQ(open.Width, 180);
    ASSERT_EQ(open.Height, 320);
    // Rows are stored from the top: the label's band is the bottom fifth, the console's the top half.
    auto bright = [](const RgbaImage& image, int fromRow, int toRow) {
        int n = 0;
        for (int y = fromRow; y < toRow; ++y)
            for (int x = 0; x < image.Width; ++x)
                if (image.Pixels[(static_cast<std::size_t>(y) * image.Width + x) * 4] > 128) ++n;
        return n;
    };
    auto band = [&](const RgbaImage& a, const RgbaImage& b, int fromRow, int toRow) {
        RgbaImage ca = a, cb = b;
        ca.Pixels.assign(a.Pixels.begin() + static_cast<std::ptrdiff_t>(fromRow) * a.Width * 4,
                         a.Pixels.begin() + static_cast<std::ptrdiff_t>(toRow) * a.Width * 4);
        cb.Pixels.assign(b.Pixels.begin() + static_cast<std::ptrdiff_t>(fromRow) * b.Width * 4,
                         b.Pixels.begin() + static_cast<std::ptrdiff_t>(toRow) * b.Width * 4);
        return Differing(ca, cb);
    };
    EXPECT_GT(bright(before, 260, 320), 100) << "the label is drawn";
    EXPECT_EQ(band(before, open, 260, 320), 0) << "the console leaves the label alone";
    EXPECT_GT(band(before, open, 0, 160), 1000) << "the console covers the top of the frame";
    EXPECT_EQ(Differing(open, later), 0) << "it stays open, frame after frame";
}

}  // namespace
