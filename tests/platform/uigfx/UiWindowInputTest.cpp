/*
 * Feeds hand-made SDL events to the window input and checks which of them the UI takes and which
 * become clicks. Mouse events come in window units and finger events as fractions of the window,
 * both counted from the top left, whereas the UI works in frame pixels from the bottom. SetSize
 * supplies the two sizes needed to convert between them, so it has to be called before events are
 * handled.
 */
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/UiFixture.h"
#include "platform/uigfx/UiWindowInput.h"

using namespace shark;
using shark::uitest::UiFixture;

namespace {

using UiWindow = UiFixture;

// SDL_Event is a union, so only the member that belongs to the type may be filled: motion for
// moves, button for presses and releases. The which argument names the device.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
        // Motion events carry a mask of the buttons held down, not a single button number.
        e.motion.state = button == SDL_BUTTON_LEFT ? SDL_BUTTON_LMASK : 0;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// The shared default id makes a down, a motion and an up count as the same finger.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
}

}  // namespace

TEST_F(UiWindow, TheUiIsLaidOutForTheFrameAndAScreenshotFixesIt) {
    UiWindowInput input;
    input.SetSize({1080, 1920}, {540, 960});
    EXPECT_EQ(UiDisplay::Size(), glm::vec2(1080.0f, 1920.0f));
    // A width of zero leaves no usable scale, so the earlier size stays in force.
    input.SetSize({0, 1920}, {540, 960});  // refused
    EXPECT_EQ(UiDisplay::Size(), glm::vec2(1080.0f, 1920.0f));

    // A size given at construction wins over each later SetSize.
    UiWindowInput screenshot(glm::ivec2(540, 960));
    screenshot.SetSize({1280, 720}, {1280, 720});
    EXPECT_EQ(UiDisplay::Size(), glm::vec2(540.0f, 960.0f));
}

TEST_F(UiWindow, MouseAndFingersReachTheUiTopDownInFramePixels) {
    // A button near the top of the canvas and a panel near the bottom, on a high-DPI window: 1440 x 2560
    // pixels, 720 x 1280 units.
    RectTransform* top = Make("Top", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {200.0f, 100.0f});
    top->GetGameObject().AddComponent<Image>();
    auto* button = top->GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    // Lies 1150 to 1250 units below the top. If y were not flipped, a press on the button would
    // land here: it would still be taken but not clicked, which is why the cases check both.
    MakeImage("Bottom", {0.0f, -560.0f}, {200.0f, 100.0f});
    UiWindowInput input;
    input.SetSize({1440, 2560}, {720, 1280});

    struct Case {
        const char* Name;
        std::vector<SDL_Event> Events;
        bool Taken;  // by the first event
        int Clicks;
    };
    // SDL also sends a mouse copy of a touch, marked SDL_TOUCH_MOUSEID. It has to be ignored, or
    // one tap would act twice. In the last case the finger is released at half height, off the
    // button, so the press is taken but gives no click.
    const std::vector<Case> cases = {
        {"mouse on the button (window units, top-left origin)",
         {Mouse(SDL_MOUSEBUTTONDOWN, 360, 60), Mouse(SDL_MOUSEBUTTONUP, 360, 60)},
         true,
         1},
        {"mouse on the bottom panel",
         {Mouse(SDL_MOUSEBUTTONDOWN, 360, 1210), Mouse(SDL_MOUSEBUTTONUP, 360, 1210)},
         true,
         0},
        {"mouse on nothing",
         {Mouse(SDL_MOUSEBUTTONDOWN, 360, 640), Mouse(SDL_MOUSEBUTTONUP, 360, 640)},
         false,
         0},
        {"right button",
         {Mouse(SDL_MOUSEBUTTONDOWN, 360, 60, SDL_BUTTON_RIGHT),
          Mouse(SDL_MOUSEBUTTONUP, 360, 60, SDL_BUTTON_RIGHT)},
         false,
         0},
        {"a touch's mouse copy",
         {Mouse(SDL_MOUSEBUTTONDOWN, 360, 60, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          Mouse(SDL_MOUSEBUTTONUP, 360, 60, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         false,
         0},
        {"finger on the button",
         {Finger(SDL_FINGERDOWN, 0.5f, 60.0f / 1280.0f), Finger(SDL_FINGERUP, 0.5f, 60.0f / 1280.0f)},
         true,
         1},
        {"finger on the bottom panel",
         {Finger(SDL_FINGERDOWN, 0.5f, 0.945f), Finger(SDL_FINGERUP, 0.5f, 0.945f)},
         true,
         0},
        {"finger dragged off the button",
         {Finger(SDL_FINGERDOWN, 0.5f, 60.0f / 1280.0f), Finger(SDL_FINGERMOTION, 0.5f, 0.5f),
          Finger(SDL_FINGERUP, 0.5f, 0.5f)},
         true,
         0},
    };
    for (const Case& c : cases) {
        // The button and its counter are shared by all cases.
        clicks = 0;
        EXPECT_EQ(input.Handle(c.Events[0]), c.Taken) << c.Name;
        // The results are not checked here. Each case ends with a release, so no press is still
        // held when the next case begins.
        for (std::size_t i = 1; i < c.Events.size(); ++i) input.Handle(c.Events[i]);
        EXPECT_EQ(clicks, c.Clicks) << c.Name;
    }
}
