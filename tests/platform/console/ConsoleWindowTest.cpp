/*
 * Opens an off-screen window, runs whole frames by raising the app's phases, and compares the
 * pixels read back before, during and after the console is shown. Key presses travel through SDL's
 * event queue, as real ones do. Where no such window can be opened the test is skipped.
 */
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

}  // namespace
