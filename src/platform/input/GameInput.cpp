/*
 * Gathers SDL events and per-frame sources into one stick value and one back flag, all kept in a
 * single shared state. HandleEvent changes the touch stick, keys and gamepad as events arrive, but
 * what Stick and BackPressed return moves on only when Update samples it, or, for the stick alone,
 * when SetStick recombines. Update also advances the script and asks the autopilot, so an extra
 * call in a frame would consume an extra script value. Reset drops the phase handler with the
 * rest, so Install has to follow it.
 */
#include "platform/input/GameInput.h"

#include <algorithm>
#include <deque>

#include <SDL_events.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/App.h"
#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/input/Autopilot.h"
#include "platform/input/FlightControls.h"
#include "platform/input/GamepadStick.h"
#include "platform/input/KeyboardStick.h"
#include "platform/input/TouchStick.h"
#include "platform/ui/UiDisplay.h"
#include "platform/ui/UiInput.h"

namespace shark {

namespace {
// The ids UiWindowInput gives the UI's pointers.
constexpr int MousePointer = 0;
constexpr int FirstFingerPointer = 1;

struct State {
    glm::vec2 stick{0.0f};
    bool back = false;
    // Set by RouteBack between samples and moved into `back` by Update, so a press is reported
    // whole, however late in a frame it came.
    bool backPending = false;
    bool touchEnabled = true;
    float stickScale = 1.0f;
    bool stickFixed = false;
    bool stickInverted = false;
    glm::vec2 pixelsPerUnit{1.0f};

    TouchStick touch;
    KeyboardStick keys;
    GamepadStick pad;
    glm::vec2 set{0.0f};

    std::deque<glm::vec2> scriptFrames;
    std::function<glm::vec2(std::int64_t)> scriptFunction;
    std::int64_t scriptFrame = 0;
    glm::vec2 script{0.0f};

    // Borrowed: the object must outlive its use here, until UseAutopilot gets another pointer or
    // Reset runs.
    IAutopilotSenses* senses = nullptr;
    Autopilot pilot;
    Autopilot::Senses sensed;
    glm::vec2 autopilot{0.0f};

    HandlerId phaseHandler = 0;
};
// Built on first call, so code that runs during static initialisation can use it whatever the
// order of the source files.
State& S() {
    static State s;
    return s;
}
const Statics::Registrar reg("GameInput", &GameInput::Reset);

// One non-finite axis zeroes both. Otherwise each axis is clamped alone: (2, -0.5) becomes (1,
// -0.5), which changes the direction.
glm::vec2 ClampAxes(glm::vec2 v) {
    // NaN from a careless script would poison the shark's heading for good.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return glm::vec2(0.0f);
    return glm::clamp(v, glm::vec2(-1.0f), glm::vec2(1.0f));
}

// Picks one source whole and never adds them up: keys at (0, 1) lose to a script at (1, 1), whose
// length is about 1.41. Inversion is applied here and not in the touch stick, so the drawn knob
// still follows the finger.
glm::vec2 Combine() {
    State& s = S();
    const glm::vec2 touch =
        s.touchEnabled ? s.touch.Value() * (s.stickInverted ? -1.0f : 1.0f) : glm::vec2(0.0f);
    const glm::vec2 sources[] = {touch, s.keys.Value(), s.pad.Value(), s.set, s.script, s.autopilot};
    glm::vec2 best(0.0f);
    float bestLength = 0.0f;
    for (const glm::vec2& v : sources) {
        const float length = glm::length(v);
        // Strictly greater, so the earlier source in the array keeps a tie.
        if (length > bestLength) {
            best = v;
            bestLength = length;
        }
    }
    return best;
}

// Position and radius are both in UiDisplay pixels. With a fixed stick on a 1000 by 2000 frame the
// centre is (500, 1500), wherever the press lands.
void PointerDown(int pointer, glm::vec2 position) {
    State& s = S();
    if (!s.touchEnabled || UiInput::IsPointerTaken(pointer)) return;
    const glm::vec2 frame = UiDisplay::Size();
    const float radius = TouchStick::RadiusFor(frame) * s.stickScale;
    if (s.stickFixed) {
        s.touch.Down(pointer, position, radius, frame * GameInput::FixedStickCentre);
    } else {
        s.touch.Down(pointer, position, radius);
    }
}
}  // namespace

glm::vec2 GameInput::Stick() {
    return S().stick;
}
bool GameInput::BackPressed() {
    return S().back;
}

void GameInput::SetTouchControlsEnabled(bool enabled) {
    State& s = S();
    s.touchEnabled = enabled;
    // Without this the held drag would steer again as soon as the switch came back on.
    if (!enabled) s.touch.Release();
}
bool GameInput::TouchControlsEnabled() {
    return S().touchEnabled;
}

void GameInput::SetTouchStickStyle(float radiusScale, bool fixed) {
    State& s = S();
    // A scale of zero or less would make a stick no thumb can move.
    s.stickScale = radiusScale > 0.0f ? radiusScale : 1.0f;
    s.stickFixed = fixed;
}
float GameInput::TouchStickScale() {
    return S().stickScale;
}
bool GameInput::TouchStickFixed() {
    return S().stickFixed;
}
void GameInput::SetTouchStickInverted(bool inverted) {
    S().stickInverted = inverted;
}
bool GameInput::TouchStickInverted() {
    return S().stickInverted;
}

void GameInput::SetStick(glm::vec2 stick) {
    State& s = S();
    s.set = ClampAxes(stick);
    // Recombines at once, so keys and drags that changed since the last sample count too, while
    // script and autopilot keep their last sampled values.
    s.stick = Combine();
}

void GameInput::Install() {
    State& s = S();
    // Removing the earlier handler keeps a second Install from running Update twice a frame.
    App::Phase(FramePhase::Input).Remove(s.phaseHandler);
    s.phaseHandler = App::Phase(FramePhase::Input).Add([] { Update(); });
}

void GameInput::Update() {
    State& s = S();
    // Several presses between two samples merge into one, and the next sample clears the flag
    // again.
    s.back = s.backPending;
    s.backPending = false;
    FlightControls::Update();

    // The UI may have heard of a touch after this layer did (handlers in the other order): the UI's
    // word on who owns it stands.
    if (s.touch.Active() && UiInput::IsPointerTaken(s.touch.Pointer())) s.touch.Release();

    // The list and the function are never both set, since each Script overload clears the other.
    if (!s.scriptFrames.empty()) {
        s.script = ClampAxes(s.scriptFrames.front());
        s.scriptFrames.pop_front();
    } else if (s.scriptFunction) {
        s.script = ClampAxes(s.scriptFunction(s.scriptFrame++));
    } else {
        s.script = glm::vec2(0.0f);
    }

    // Zeroed first, so a frame in which Sense returns false does not steer with the previous
    // frame's value.
    s.autopilot = glm::vec2(0.0f);
    if (s.senses) {
        // Reused from frame to frame, so a long run does not allocate per frame.
        s.sensed.Fish.clear();
        s.sensed.Hunters.clear();
        s.sensed.IsLand = nullptr;
        s.sensed.InArena = false;
        s.sensed.Dt = Time::DeltaTime();
        if (s.senses->Sense(s.sensed)) {
            const glm::vec2 v = s.pilot.Steer(s.sensed);
            s.autopilot = std::isfinite(v.x) && std::isfinite(v.y) ? v : glm::vec2(0.0f);
        }
    }
    s.stick = Combine();
}

bool GameInput::IsKeyboardBack(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN) return false;
    const SDL_Keysym& k = e.key.keysym;
    return k.sym == SDLK_ESCAPE || k.sym == SDLK_AC_BACK || k.scancode == SDL_SCANCODE_ESCAPE ||
           k.scancode == SDL_SCANCODE_AC_BACK;
}

bool GameInput::RouteBack() {
    if (UiInput::Back()) return true;
    S().backPending = true;
    return false;
}

void GameInput::HandleEvent(const SDL_Event& e) {
    State& s = S();
    FlightControls::HandleEvent(e);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL copies every touch as a mouse event; the finger itself is handled below.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            const glm::vec2 p = glm::vec2(e.button.x, e.button.y) * s.pixelsPerUnit;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                PointerDown(MousePointer, p);
            } else {
                s.touch.Move(MousePointer, p);
                s.touch.Up(MousePointer);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            s.touch.Move(MousePointer, glm::vec2(e.motion.x, e.motion.y) * s.pixelsPerUnit);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The mask keeps the id small and equal to the UI's: finger 0x7f00 (32512) becomes
            // pointer 32513. Ids that differ only above the low 16 bits share a pointer.
            const int id = FirstFingerPointer + static_cast<int>(e.tfinger.fingerId & 0xffff);
            const glm::vec2 p = glm::vec2(e.tfinger.x, e.tfinger.y) * UiDisplay::Size();
            if (e.type == SDL_FINGERDOWN) {
                PointerDown(id, p);
            } else {
                s.touch.Move(id, p);
                if (e.type == SDL_FINGERUP) s.touch.Up(id);
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Matches key-down only. Repeats are swallowed here without being routed, so holding
            // Escape closes one screen and not a whole stack.
            if (IsKeyboardBack(e)) {
                if (!e.key.repeat) RouteBack();
                return;
            }
            // Releases pass whatever their repeat flag says, so a key cannot stay held because of
            // it.
            if (!e.key.repeat || e.type == SDL_KEYUP)
                s.keys.Key(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
            return;
        case SDL_WINDOWEVENT:
            // Releases that happen while another window has the focus never arrive.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                s.keys.ReleaseAll();
                s.touch.Release();
            }
            return;
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index here, not an instance id; the first event of the pad names it.
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            s.pad.Removed(e.cdevice.which);
            return;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                s.pad.Axis(e.caxis.which, e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1, e.caxis.value);
            else
                s.pad.Seen(e.caxis.which);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
            s.pad.Seen(e.cbutton.which);
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) RouteBack();
            return;
        default:
            return;
    }
}

void GameInput::SetPointerScale(glm::vec2 pixelsPerUnit) {
    // A scale that is not positive on both axes is ignored and the last good one stays, since zero
    // would collapse mouse positions onto an edge.
    if (pixelsPerUnit.x > 0.0f && pixelsPerUnit.y > 0.0f) S().pixelsPerUnit = pixelsPerUnit;
}

void GameInput::Script(std::vector<glm::vec2> perFrame) {
    State& s = S();
    // Otherwise Update would fall back to the old function once the list ran out.
    s.scriptFunction = nullptr;
    s.scriptFrames.assign(perFrame.begin(), perFrame.end());
}

void GameInput::Script(std::function<glm::vec2(std::int64_t frame)> stickOfFrame) {
    State& s = S();
    s.scriptFrames.clear();
    s.scriptFunction = std::move(stickOfFrame);
    s.scriptFrame = 0;
}

// The last sampled script value goes on steering until the next Update sets it to zero.
void GameInput::StopScript() {
    State& s = S();
    s.scriptFrames.clear();
    s.scriptFunction = nullptr;
}

// Turns false as soon as Update takes the last listed value, though that value still steers for
// its frame.
bool GameInput::Scripted() {
    return !S().scriptFrames.empty() || S().scriptFunction != nullptr;
}

void GameInput::UseAutopilot(IAutopilotSenses* senses) {
    State& s = S();
    s.senses = senses;
    s.pilot.Reset();
}

bool GameInput::AutopilotOn() {
    return S().senses != nullptr;
}

const TouchStick& GameInput::Touch() {
    return S().touch;
}

void GameInput::Reset() {
    State& s = S();
    // Has to come before the state is replaced, because the handler's id is lost with it.
    App::Phase(FramePhase::Input).Remove(s.phaseHandler);
    s = State{};
}

}  // namespace shark
