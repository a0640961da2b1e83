/*
 * Sends made-up SDL events to the UI and the game input, runs a frame and checks the stick, the
 * back key and the flight axes that come out. The frame between sending and reading matters,
 * because input is sampled in the frame's Input phase. The fixture fixes the window size, so a
 * drag in pixels maps to a known share of the stick's radius. Sources such as touch, keys,
 * gamepad, scripts and autopilot feed the same stick, so tests let go of one before they look at
 * another.
 */
#include <cmath>
#include <string>
#include <vector>

#include "core/GameBase.h"
#include "core/TouchControlsAdapter.h"
#include "platform/input/Autopilot.h"
#include "platform/input/FlightControls.h"
#include "platform/input/GameInput.h"
#include "platform/input/GameInputWindow.h"
#include "platform/input/GamepadStick.h"
#include "platform/input/StickOverlay.h"
#include "platform/input/TouchStick.h"
#include "platform/render/RecordingBackend.h"
#include "platform/render/SpriteBatch.h"
#include "platform/ui/BackKeyTarget.h"
#include "platform/ui/UiFixture.h"
#include "platform/uigfx/UiWindowInput.h"

using namespace shark;

namespace {

// SDL_Event is a union, so just the member that belongs to the type is filled in. Coordinates are
// cut to whole pixels. A motion carries a mask of the buttons held, a press or release the one
// button that changed.
SDL_Event Mouse(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(x);
        e.motion.y = static_cast<Sint32>(y);
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.x = static_cast<Sint32>(x);
        e.button.y = static_cast<Sint32>(y);
        e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

// SDL gives finger positions as shares of the window from 0 to 1, with y downwards, so callers
// divide pixels by the window size.
SDL_Event Finger(Uint32 type, glm::vec2 normalised, SDL_FingerID id = 3) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = normalised.x;
    e.tfinger.y = normalised.y;
    e.tfinger.fingerId = id;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    // The key code is derived from the scancode, so the event names the same key whichever of the
    // two a listener reads.
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The value is a signed 16-bit number from -32768 to 32767, and on the vertical axes positive
// means down.
SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}

SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

SDL_Event PadRemoved(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    return e;
}

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// A 750 x 1280 window (a stick radius of exactly 90 pixels, as the mouse moves by whole pixels) with
// the input sampled in the Input phase; events go to the UI first and then to the game input, as the
// window host raises them.
class Input : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Ui.SetSize({750, 1280}, {750, 1280});
        GameInput::Install();
    }
    void Send(const SDL_Event& e) {
        Ui.Handle(e);
        GameInput::HandleEvent(e);
    }
    // Runs one whole frame, so each call also uses up one value of a script and ends a back press
    // that lasted for the frame. Call it once per expected frame.
    static glm::vec2 Sample() {
        App::RunFrame();
        return GameInput::Stick();
    }
    // Draws into a batch that is never flushed and just counts: two quads, ring and knob, during a
    // drag and none without one.
    static int StickQuads() {
        SpriteBatch batch(SpriteBatch::Plane::Screen);
        StickOverlay::Draw(batch, glm::ivec2(750, 1280));
        return static_cast<int>(batch.QuadCount());
    }

    UiWindowInput Ui;
    // 90 pixels, measured on the shorter side of the window; half of it, 45, is still a whole
    // number of pixels.
    const float Radius = TouchStick::RadiusOfShortSide * 750.0f;
};

}  // namespace

TEST_F(Input, ADragSteersFromWhereItStartedUpToTheRadiusAndReleaseLetsGo) {
    const glm::vec2 start(300.0f, 700.0f);
    Send(Mouse(SDL_MOUSEBUTTONDOWN, start.x, start.y));
    ExpectNear(Sample(), {0.0f, 0.0f}, "pressed, not moved");
    EXPECT_TRUE(GameInput::Touch().Active());
    ExpectNear(GameInput::Touch().Origin(), start, "the stick appears where the drag starts");
    EXPECT_EQ(StickQuads(), 2);

    // Screen y grows downwards; the stick's y is north, towards the top of the screen.
    Send(Mouse(SDL_MOUSEMOTION, start.x + 0.5f * Radius, start.y));
    ExpectNear(Sample(), {0.5f, 0.0f}, "half the radius to the right");
    Send(Mouse(SDL_MOUSEMOTION, start.x, start.y - 600.0f));
    ExpectNear(Sample(), {0.0f, 1.0f}, "far beyond the radius, upwards");
    // The knob stops at the rim even though the pointer is 600 pixels away.
    EXPECT_NEAR(glm::distance(GameInput::Touch().Knob(), start), Radius, 1e-3f);
    Send(Mouse(SDL_MOUSEMOTION, start.x - 300.0f, start.y + 300.0f));
    // 300 pixels left and 300 down is far outside the circle, so the direction is kept and the
    // length cut to 1. Down on the screen turns into a negative y.
    ExpectNear(Sample(), {-std::sqrt(0.5f), -std::sqrt(0.5f)}, "diagonal beyond the radius");

    Send(Mouse(SDL_MOUSEBUTTONUP, start.x - 300.0f, start.y + 300.0f));
    ExpectNear(Sample(), {0.0f, 0.0f}, "released");
    EXPECT_FALSE(GameInput::Touch().Active());
    EXPECT_EQ(StickQuads(), 0);
}

TEST_F(Input, AFingerSteersInFramePixelsAndASecondFingerDoesNotTakeOver) {
    const glm::vec2 start(0.25f, 0.5f);
    Send(Finger(SDL_FINGERDOWN, start, 3));
    // 45 of 1280 pixels, divided by the height because the finger moves vertically. Scaling by the
    // width instead would change the answer.
    Send(Finger(SDL_FINGERMOTION, start + glm::vec2(0.0f, 0.5f * Radius / 1280.0f), 3));
    ExpectNear(Sample(), {0.0f, -0.5f}, "half the radius down");
    Send(Finger(SDL_FINGERDOWN, {0.9f, 0.1f}, 4));
    // A long sweep to the left, which would show clearly in the stick if the second finger had
    // taken over.
    Send(Finger(SDL_FINGERMOTION, {0.1f, 0.1f}, 4));
    ExpectNear(Sample(), {0.0f, -0.5f}, "another finger moves");
    Send(Finger(SDL_FINGERUP, {0.1f, 0.1f}, 4));
    ExpectNear(Sample(), {0.0f, -0.5f}, "another finger lifts");
    Send(Finger(SDL_FINGERUP, start, 3));
    ExpectNear(Sample(), {0.0f, 0.0f}, "the steering finger lifts");
}

TEST_F(Input, TheStickIsDrawnWhereTheDragIsOnTheFrame) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100.0f, 200.0f));
    Send(Mouse(SDL_MOUSEMOTION, 100.0f + Radius, 200.0f));
    // The frame at twice the UI's pixels: the stick scales with it; y flips to the bottom-left origin.
    SpriteBatch batch(SpriteBatch::Plane::Screen);
    StickOverlay::Draw(batch, glm::ivec2(1500, 2560));
    ASSERT_EQ(batch.QuadCount(), 2u);
    RecordingBackend backend;
    batch.Flush(backend);
    std::vector<glm::vec2> centres;
    for (const RecordingBackend::Call* c : backend.CallsOf(RecordingBackend::CallKind::DrawBatch)) {
        // The bounds start out inverted, so that the first vertex sets them both.
        glm::vec2 sum(0.0f), lo(1e9f), hi(-1e9f);
        for (const BatchVertex& v : c->Vertices) {
            sum += glm::vec2(v.Position);
            lo = glm::min(lo, glm::vec2(v.Position));
            hi = glm::max(hi, glm::vec2(v.Position));
        }
        // The mean of the vertices is the quad's centre whether it comes as four corners or as two
        // triangles, since the two corners shared by the triangles lie opposite each other.
        centres.push_back(sum / static_cast<float>(c->Vertices.size()));
        // The ring is expected in the first draw call. Its width is twice the radius, and the
        // radius is doubled by the larger frame: 4 * 90 = 360 pixels.
        if (centres.size() == 1) {
            EXPECT_NEAR(hi.x - lo.x, 4.0f * Radius, 1e-2f) << "the ring spans the radius";
        }
    }
    ASSERT_EQ(centres.size(), 2u);
    // The press at (100, 200) doubles to (200, 400), and 400 from the top is 2160 from the bottom.
    ExpectNear(centres[0], {200.0f, 2560.0f - 400.0f}, "ring at the drag's start");
    ExpectNear(centres[1], {200.0f + 2.0f * Radius, 2560.0f - 400.0f}, "knob under the pointer");
}

TEST_F(Input, ADragThatStartsOnTheUiNeverSteers) {
    // A panel over the lower half of the window; the drag starts on it and leaves it.
    RectTransform* panel = Make("Panel", {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {});
    // With its upper anchor at half the height the panel ends at screen y 640: the press at 1000
    // is on it, the move to 400 is not.
    panel->AnchorMax = {1.0f, 0.5f};
    panel->GetGameObject().AddComponent<Image>();
    struct Case {
        const char* Name;
        bool UiFirst;
        bool Finger;
    };
    for (const Case c : {Case{"mouse, UI hears it first", true, false},
                         Case{"mouse, the game input hears it first", false, false},
                         Case{"finger, UI hears it first", true, true},
                         Case{"finger, the game input hears it first", false, true}}) {
        // Raises the event in either order, since the outcome must not depend on whether the UI or
        // the game input hears of the press first.
        auto send = [&](Uint32 mouse, Uint32 finger, glm::vec2 at) {
            const SDL_Event e =
                c.Finger ? Finger(finger, at / glm::vec2(750.0f, 1280.0f)) : Mouse(mouse, at.x, at.y);
            if (c.UiFirst) Ui.Handle(e);
            GameInput::HandleEvent(e);
            if (!c.UiFirst) Ui.Handle(e);
        };
        send(SDL_MOUSEBUTTONDOWN, SDL_FINGERDOWN, {360.0f, 1000.0f});
        // 600 pixels upwards, far beyond the radius, so a drag that was wrongly taken would read
        // as a full stick north.
        send(SDL_MOUSEMOTION, SDL_FINGERMOTION, {360.0f, 400.0f});
        ExpectNear(Sample(), {0.0f, 0.0f}, c.Name);
        EXPECT_EQ(StickQuads(), 0) << c.Name;
        send(SDL_MOUSEBUTTONUP, SDL_FINGERUP, {360.0f, 400.0f});
        // Lets a frame see the release before the next case presses again.
        Sample();
    }
    // Started above the panel and dragged over it: the stick's, not the UI's.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 360.0f, 400.0f));
    // The mirror case: the place where the drag starts decides who owns it, so crossing the panel
    // later changes nothing.
    Send(Mouse(SDL_MOUSEMOTION, 360.0f, 400.0f + Radius));
    ExpectNear(Sample(), {0.0f, -1.0f}, "dragged from open water onto the panel");
}

TEST_F(Input, TheTouchStickAnswersOnlyWhileTheSwitchIsOn) {
    // The adapter has to be installed before the menu is shown, as the test relies on the menu
    // call reaching the touch switch.
    TouchControlsAdapter::Install();
    GameBase::DoShowMenu();  // the menu switches touch controls off
    EXPECT_FALSE(GameInput::TouchControlsEnabled());
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 300.0f, 700.0f));
    Send(Mouse(SDL_MOUSEMOTION, 300.0f + Radius, 700.0f));
    ExpectNear(Sample(), {0.0f, 0.0f}, "switch off");
    EXPECT_EQ(StickQuads(), 0);
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_D));
    ExpectNear(Sample(), {1.0f, 0.0f}, "the keys are no touch control");
    // Key and button are both let go, so that the next part begins with a new press and no key
    // hides the drag.
    Send(Key(SDL_KEYUP, SDL_SCANCODE_D));
    Send(Mouse(SDL_MOUSEBUTTONUP, 300.0f + Radius, 700.0f));

    GameInput::SetTouchControlsEnabled(true);
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 300.0f, 700.0f));
    Send(Mouse(SDL_MOUSEMOTION, 300.0f + Radius, 700.0f));
    ExpectNear(Sample(), {1.0f, 0.0f}, "switch on");
    // Switched off mid-drag, the drag is let go and does not come back with the switch.
    GameInput::SetTouchControlsEnabled(false);
    ExpectNear(Sample(), {0.0f, 0.0f}, "switched off mid-drag");
    GameInput::SetTouchControlsEnabled(true);
    // No new press comes before this motion. If the old drag had survived the switch, the stick
    // would now point up and to the right.
    Send(Mouse(SDL_MOUSEMOTION, 300.0f + Radius, 700.0f - Radius));
    ExpectNear(Sample(), {0.0f, 0.0f}, "back on, same drag");
}

TEST_F(Input, KeysSteerWithDiagonalsOfLengthOne) {
    const float d = std::sqrt(0.5f);
    struct Case {
        const char* Name;
        std::vector<SDL_Scancode> Held;
        glm::vec2 Expected;
    };
    // Opposite keys cancel before the length is limited: W, S and D leave plain D at full length,
    // not the 0.58 that dividing by three keys' length would give. Two keys for the same direction
    // count as one.
    const std::vector<Case> cases = {
        {"W", {SDL_SCANCODE_W}, {0.0f, 1.0f}},
        {"down arrow", {SDL_SCANCODE_DOWN}, {0.0f, -1.0f}},
        {"W and D", {SDL_SCANCODE_W, SDL_SCANCODE_D}, {d, d}},
        {"down and left arrows", {SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT}, {-d, -d}},
        {"up arrow and W together", {SDL_SCANCODE_UP, SDL_SCANCODE_W}, {0.0f, 1.0f}},
        {"A and right arrow cancel", {SDL_SCANCODE_A, SDL_SCANCODE_RIGHT}, {0.0f, 0.0f}},
        {"three keys", {SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_D}, {1.0f, 0.0f}},
        {"not a stick key", {SDL_SCANCODE_Q}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        for (SDL_Scancode k : c.Held) Send(Key(SDL_KEYDOWN, k));
        const glm::vec2 v = Sample();
        ExpectNear(v, c.Expected, c.Name);
        EXPECT_LE(glm::length(v), 1.0f + 1e-5f) << c.Name;
        // Letting go of the keys clears the state for the next row, and the check below catches a
        // key that stays stuck.
        for (SDL_Scancode k : c.Held) Send(Key(SDL_KEYUP, k));
        ExpectNear(Sample(), {0.0f, 0.0f}, std::string(c.Name) + ", released");
    }

    // One of two keys for a direction released: the other still holds it.
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Send(Key(SDL_KEYUP, SDL_SCANCODE_W));
    ExpectNear(Sample(), {0.0f, 1.0f}, "W up, arrow still down");
    // The window loses focus with a key down; its release goes elsewhere.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The up arrow is still held from above and no key-up follows, so losing the focus has to
    // clear it.
    Send(focus);
    ExpectNear(Sample(), {0.0f, 0.0f}, "focus lost");
}

TEST_F(Input, TheFirstGamepadsLeftStickSteersOutsideItsDeadZone) {
    const float dz = GamepadStick::DeadZone;
    struct Case {
        const char* Name;
        int X, Y;  // raw, y down
        glm::vec2 Expected;
    };
    // Turns a share of the full travel into the raw axis value, so that the rows follow the dead
    // zone if it is changed.
    const auto raw = [](float v) { return static_cast<int>(std::lround(v * 32767.0f)); };
    // Beyond the dead zone the travel is stretched to start at 0, as (v - dz) / (1 - dz), so the
    // stick does not jump at the edge. The negative end has one step more than the positive one
    // and must still give exactly -1. The corner has length 1.41 before it is cut to the disc.
    const std::vector<Case> cases = {
        {"resting drift", raw(0.1f), raw(-0.1f), {0.0f, 0.0f}},
        {"just inside the dead zone", raw(dz * 0.99f), 0, {0.0f, 0.0f}},
        {"halfway beyond the dead zone", raw(dz + (1.0f - dz) * 0.5f), 0, {0.5f, 0.0f}},
        {"full right", 32767, 0, {1.0f, 0.0f}},
        {"full left, the extra step", -32768, 0, {-1.0f, 0.0f}},
        {"full down", 0, 32767, {0.0f, -1.0f}},
        {"corner, clamped to the disc", 32767, -32767, {std::sqrt(0.5f), std::sqrt(0.5f)}},
    };
    for (const Case& c : cases) {
        Send(PadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, c.X));
        // Both axes are sent for each row, so nothing of the previous row remains.
        Send(PadAxis(0, SDL_CONTROLLER_AXIS_LEFTY, c.Y));
        ExpectNear(Sample(), c.Expected, c.Name);
    }
    // The left stick is centred first, or its last position would hide whether the right one has
    // any effect.
    Send(PadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 0));
    Send(PadAxis(0, SDL_CONTROLLER_AXIS_LEFTY, 0));
    Send(PadAxis(0, SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    ExpectNear(Sample(), {0.0f, 0.0f}, "the right stick does not steer");

    // A second pad is ignored while the first is there, and takes over once it is gone.
    Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    ExpectNear(Sample(), {0.0f, 0.0f}, "second pad");
    Send(PadAxis(0, SDL_CONTROLLER_AXIS_LEFTY, -32767));
    // Two things must be forgotten here: the push of the pad that is gone, and the earlier push of
    // pad 1, which was ignored while pad 0 was there. Pad 1 steers from its next event on.
    Send(PadRemoved(0));
    ExpectNear(Sample(), {0.0f, 0.0f}, "first pad unplugged while pushed");
    Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, -32767));
    ExpectNear(Sample(), {-1.0f, 0.0f}, "second pad, now the first");
}

TEST_F(Input, TheLongestSourceWinsAndASetValueHolds) {
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 300.0f, 700.0f));
    Send(Mouse(SDL_MOUSEMOTION, 300.0f, 700.0f - 0.5f * Radius));
    // The lengths are compared, 1 against 0.5, and the longest source is taken whole; the two are
    // not added.
    ExpectNear(Sample(), {1.0f, 0.0f}, "full key over a half drag");
    Send(Mouse(SDL_MOUSEMOTION, 300.0f, 700.0f - 2.0f * Radius));
    ExpectNear(Sample(), {0.0f, 1.0f}, "a full drag ties the key and comes first");
    // Both sources are released, so that the values below can only come from SetStick.
    Send(Mouse(SDL_MOUSEBUTTONUP, 300.0f, 700.0f));
    Send(Key(SDL_KEYUP, SDL_SCANCODE_RIGHT));

    // A value set directly is taken as given (each axis clamped) and holds frame after frame.
    GameInput::SetStick({1.0f, 1.0f});
    ExpectNear(GameInput::Stick(), {1.0f, 1.0f}, "read at once");
    Sample();
    ExpectNear(Sample(), {1.0f, 1.0f}, "two frames later");
    GameInput::SetStick({3.0f, -2.0f});
    ExpectNear(GameInput::Stick(), {1.0f, -1.0f}, "clamped per axis");
    GameInput::SetStick({0.0f, 0.0f});
    ExpectNear(Sample(), {0.0f, 0.0f}, "let go");
}

TEST_F(Input, TheBackKeyIsPressedForExactlyOneFrameUnlessAScreenTakesIt) {
    struct Case {
        const char* Name;
        SDL_Event Press;
    };
    const std::vector<Case> cases = {
        {"Escape", Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)},
        {"phone back", Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK)},
        {"gamepad B", PadButton(0, SDL_CONTROLLER_BUTTON_B)},
    };
    for (const Case& c : cases) {
        Send(c.Press);
        // The event alone changes nothing yet, so code that asks in the middle of a frame gets one
        // answer throughout.
        EXPECT_FALSE(GameInput::BackPressed()) << c.Name << ": not before the frame samples it";
        App::RunFrame();
        EXPECT_TRUE(GameInput::BackPressed()) << c.Name;
        App::RunFrame();
        EXPECT_FALSE(GameInput::BackPressed()) << c.Name << ", next frame";
    }
    // Holding the key down sends repeats, and these must not count as new presses.
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, true));
    Send(PadButton(0, SDL_CONTROLLER_BUTTON_A));
    App::RunFrame();
    EXPECT_FALSE(GameInput::BackPressed()) << "a key repeat, another button";

    // An open screen takes the press, once; the game does not see it as well.
    int closed = 0;
    RectTransform* shop = Make("Shop", glm::vec2(0.5f), glm::vec2(0.5f), {}, {10.0f, 10.0f});
    shop->GetGameObject().AddComponent<BackKeyTarget>()->OnBack.Add([&] {
        ++closed;
        // Going inactive takes the screen out of the running for the back key, so the second press
        // further down reaches the game.
        shop->GetGameObject().SetActive(false);
    });
    Send(PadButton(0, SDL_CONTROLLER_BUTTON_B));
    App::RunFrame();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(GameInput::BackPressed());
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    App::RunFrame();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(GameInput::BackPressed()) << "no screen left to close";
}

TEST_F(Input, TheWindowFeedLeavesTheKeyboardBackKeyToTheHostsRoute) {
    int closed = 0;
    RectTransform* shop = Make("Shop", glm::vec2(0.5f), glm::vec2(0.5f), {}, {10.0f, 10.0f});
    // This screen stays open when it is called, so a press delivered along both routes would be
    // counted twice.
    shop->GetGameObject().AddComponent<BackKeyTarget>()->OnBack.Add([&] { ++closed; });
    GameInputWindow feed;
    // The host calls DisplayOptions::BackKey for Escape and then raises the event to its listeners.
    EXPECT_TRUE(GameInput::RouteBack());
    // The feed must not route this key again, or the one press would close two screens.
    feed.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    EXPECT_EQ(closed, 1) << "one press, one screen closed";
    feed.Handle(PadButton(0, SDL_CONTROLLER_BUTTON_B));
    EXPECT_EQ(closed, 2) << "gamepad B has no other route";
    feed.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    ExpectNear(Sample(), {0.0f, 1.0f}, "other keys pass");
}

TEST_F(Input, ScriptsGiveOneValuePerFrame) {
    // The last value checks that NaN turns into a stick at rest and does not reach the game. The
    // script is over as soon as its last value has been used, not a frame later.
    GameInput::Script(std::vector<glm::vec2>{{1.0f, 0.0f}, {0.0f, -1.0f}, {2.0f, -5.0f}, {NAN, 0.0f}});
    EXPECT_TRUE(GameInput::Scripted());
    ExpectNear(Sample(), {1.0f, 0.0f}, "frame 1");
    ExpectNear(Sample(), {0.0f, -1.0f}, "frame 2");
    ExpectNear(Sample(), {1.0f, -1.0f}, "frame 3, clamped per axis");
    ExpectNear(Sample(), {0.0f, 0.0f}, "frame 4, not a number");
    EXPECT_FALSE(GameInput::Scripted());
    ExpectNear(Sample(), {0.0f, 0.0f}, "after the list");

    std::vector<std::int64_t> asked;
    // The frame number counts from the start of this script, not of the game, and the function is
    // asked once per frame. It has no end of its own, so it runs until StopScript.
    GameInput::Script([&](std::int64_t frame) {
        asked.push_back(frame);
        return glm::vec2(std::cos(frame * 0.5f), std::sin(frame * 0.5f));
    });
    for (int i = 0; i < 3; ++i) ExpectNear(Sample(), {std::cos(i * 0.5f), std::sin(i * 0.5f)}, "function");
    EXPECT_EQ(asked, (std::vector<std::int64_t>{0, 1, 2}));
    GameInput::StopScript();
    ExpectNear(Sample(), {0.0f, 0.0f}, "stopped");
}

TEST_F(Input, TheAutopilotSteersFromWhatTheGameSenses) {
    struct Senses : IAutopilotSenses {
        bool Shark = true;
        int Calls = 0;
        bool Sense(Autopilot::Senses& s) override {
            ++Calls;
            // A fish is added on each call, so the list would grow from frame to frame if it were
            // not emptied before.
            EXPECT_TRUE(s.Fish.empty()) << "last frame's fish are gone";
            // Shark and school share x = 10, so the way is exactly south. Taken from the origin
            // the school would be slightly to the side, with an x of 0.11, which the check would
            // reject.
            s.SharkPosition = {10.0f, 0.0f, 10.0f};
            s.Fish.push_back({{10.0f, 0.0f, -90.0f}, 40});
            return Shark;
        }
    } senses;
    GameInput::UseAutopilot(&senses);
    ExpectNear(Sample(), {0.0f, -1.0f}, "towards the school, south");
    ExpectNear(Sample(), {0.0f, -1.0f}, "again");
    EXPECT_EQ(senses.Calls, 2);
    senses.Shark = false;
    ExpectNear(Sample(), {0.0f, 0.0f}, "no shark to steer");
    // The senses live on this test's stack, so the autopilot has to be off before the test
    // returns.
    GameInput::UseAutopilot(nullptr);
    EXPECT_FALSE(GameInput::AutopilotOn());
    Sample();
    // Three frames were steered by the autopilot; the one after it was switched off must not ask
    // again.
    EXPECT_EQ(senses.Calls, 3);
}

TEST_F(Input, FlightControlsGiveAxesKeysAndTheMouseOfTheFrame) {
    using K = FlightControls::Key;
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_R));
    App::RunFrame();
    EXPECT_EQ(FlightControls::Axis("Horizontal"), -1.0f);
    EXPECT_EQ(FlightControls::Axis("Vertical"), 1.0f);
    EXPECT_EQ(FlightControls::Axis("Upwards"), 1.0f);
    // None of the held keys belongs to this axis, so it must stay at rest while the others answer.
    EXPECT_EQ(FlightControls::Axis("Sideways"), 0.0f);
    EXPECT_TRUE(FlightControls::Held(K::R));
    // Going down is true for the frame of the press alone, while held lasts until the release.
    EXPECT_TRUE(FlightControls::WentDown(K::R));
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_R, true));
    App::RunFrame();
    EXPECT_TRUE(FlightControls::Held(K::R));
    EXPECT_FALSE(FlightControls::WentDown(K::R)) << "held and repeating is not going down again";
    Send(Key(SDL_KEYUP, SDL_SCANCODE_R));
    App::RunFrame();
    EXPECT_FALSE(FlightControls::Held(K::R));

    // The mouse turns the camera only while a button is held; the motion is the frame's.
    SDL_Event loose{};
    // The zeroed event has no button in its state, so this is a plain move of the pointer.
    loose.type = SDL_MOUSEMOTION;
    loose.motion.xrel = 40;
    Send(loose);
    App::RunFrame();
    EXPECT_EQ(FlightControls::Axis("Mouse X"), 0.0f);
    SDL_Event drag = loose;
    drag.motion.state = SDL_BUTTON_RMASK;
    drag.motion.xrel = 30;
    drag.motion.yrel = 10;
    Send(drag);
    // Two motions in one frame add up: 60 across and 20 down give 6 and -2 at a tenth per pixel.
    // Keeping just the last one would give 3 and -1.
    Send(drag);
    App::RunFrame();
    EXPECT_FLOAT_EQ(FlightControls::Axis("Mouse X"), 6.0f);
    EXPECT_FLOAT_EQ(FlightControls::Axis("Mouse Y"), -2.0f) << "a drag downwards looks down";
    App::RunFrame();
    EXPECT_EQ(FlightControls::Axis("Mouse X"), 0.0f) << "next frame, no motion";
}
