/*
 * Turns SDL events into held keys, fresh presses and mouse motion, all kept in one static State.
 * HandleEvent writes held keys straight into it but gathers presses and motion in the SinceSample
 * fields; Update then moves those into the fields that WentDown and the mouse axes read, and
 * empties the gathering side. Update therefore has to run once per frame: a second call in the
 * same frame would wipe that frame's presses and motion.
 */
#include "platform/input/FlightControls.h"

#include <array>
#include <bitset>

#include <SDL_events.h>

#include <glm/vec2.hpp>

#include "platform/Statics.h"

namespace shark {

namespace {
constexpr std::size_t KeyCount = static_cast<std::size_t>(FlightControls::Key::Count);

struct State {
    std::bitset<SDL_NUM_SCANCODES> held;
    // Filled by events between two samples, so a key pressed and released within one frame still
    // counts as gone down.
    std::array<bool, KeyCount> pressedSinceSample{};
    std::array<bool, KeyCount> down{};
    glm::vec2 motionSinceSample{0.0f};
    glm::vec2 motion{0.0f};
    bool buttonHeld = false;
};
State& S() {
    static State s;
    return s;
}
const Statics::Registrar reg("FlightControls", &FlightControls::Reset);

int KeySlot(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LSHIFT:
            return static_cast<int>(FlightControls::Key::LeftShift);
        case SDL_SCANCODE_R:
            return static_cast<int>(FlightControls::Key::R);
        case SDL_SCANCODE_1:
            return static_cast<int>(FlightControls::Key::Alpha1);
        default:
            return -1;
    }
}

SDL_Scancode ScancodeOf(FlightControls::Key key) {
    switch (key) {
        case FlightControls::Key::LeftShift:
            return SDL_SCANCODE_LSHIFT;
        case FlightControls::Key::R:
            return SDL_SCANCODE_R;
        default:
            return SDL_SCANCODE_1;
    }
}

float Pair(SDL_Scancode plusA, SDL_Scancode plusB, SDL_Scancode minusA, SDL_Scancode minusB) {
    const State& s = S();
    // Two keys for one side count once, and opposite sides cancel: D with the right arrow gives 1,
    // D with A gives 0.
    return (s.held[plusA] || s.held[plusB] ? 1.0f : 0.0f) - (s.held[minusA] || s.held[minusB] ? 1.0f : 0.0f);
}
}  // namespace

float FlightControls::Axis(std::string_view name) {
    if (name == "Horizontal")
        return Pair(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT, SDL_SCANCODE_A, SDL_SCANCODE_LEFT);
    if (name == "Vertical") return Pair(SDL_SCANCODE_W, SDL_SCANCODE_UP, SDL_SCANCODE_S, SDL_SCANCODE_DOWN);
    if (name == "Upwards") return Pair(SDL_SCANCODE_E, SDL_SCANCODE_SPACE, SDL_SCANCODE_Q, SDL_SCANCODE_C);
    if (name == "Mouse X") return S().motion.x;
    if (name == "Mouse Y") return S().motion.y;
    return 0.0f;
}

bool FlightControls::Held(Key key) {
    // Count is no key, and ScancodeOf would turn it into the 1 key.
    return key != Key::Count && S().held[ScancodeOf(key)];
}

bool FlightControls::WentDown(Key key) {
    return key != Key::Count && S().down[static_cast<std::size_t>(key)];
}

void FlightControls::HandleEvent(const SDL_Event& e) {
    State& s = S();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Scancode code = e.key.keysym.scancode;
            if (code < 0 || code >= SDL_NUM_SCANCODES) return;
            const bool down = e.type == SDL_KEYDOWN;
            // Only the change from up to down is a press, so this check has to come before held is
            // updated below.
            if (down && !e.key.repeat && !s.held[code])
                if (const int slot = KeySlot(code); slot >= 0)
                    s.pressedSinceSample[static_cast<std::size_t>(slot)] = true;
            s.held[code] = down;
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            s.buttonHeld = e.type == SDL_MOUSEBUTTONDOWN;
            return;
        case SDL_MOUSEMOTION:
            // motion.state is SDL's mask of pressed buttons, so a drag still counts when its
            // button-down event was not seen here.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(s.buttonHeld || e.motion.state != 0)) return;
            // SDL counts y downwards, hence the minus: 20 pixels up adds 2 to y. Several motion
            // events in one frame add up.
            s.motionSinceSample +=
                glm::vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)) *
                MouseUnitsPerPixel;
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases made in another window do not arrive, so nothing may stay held; presses
                // already gathered still reach the next sample.
                s.held.reset();
                s.buttonHeld = false;
            }
            return;
        default:
            return;
    }
}

void FlightControls::Update() {
    State& s = S();
    s.down = s.pressedSinceSample;
    s.pressedSinceSample.fill(false);
    s.motion = s.motionSinceSample;
    s.motionSinceSample = glm::vec2(0.0f);
}

void FlightControls::Reset() {
    S() = State{};
}

}  // namespace shark
