#include "platform/input/TouchDriver.h"

#include <SDL_events.h>

#include "platform/input/GameInput.h"
#include "platform/ui/UiDisplay.h"
#include "platform/ui/UiInput.h"

namespace shark {

bool TouchDriver::Down(glm::vec2 window) {
    // A finger cannot go down twice: the touch before ends where it was, as a lost event would.
    if (_down) Release();
    _down = true;
    return Send(Phase::Down, window);
}

void TouchDriver::Move(glm::vec2 window) {
    if (_down) Send(Phase::Move, window);
}

void TouchDriver::Up(glm::vec2 window) {
    if (!_down) return;
    _down = false;
    Send(Phase::Up, window);
}

void TouchDriver::Release() {
    Up(_position);
}

bool TouchDriver::Send(Phase phase, glm::vec2 window) {
    const glm::vec2 delta = window - _position;
    _position = window;
    // The UI hears of the touch first, so the stick can ask whether the UI took it.
    const PointerPhase uiPhase = phase == Phase::Down ? PointerPhase::Down
                                 : phase == Phase::Up ? PointerPhase::Up
                                                      : PointerPhase::Move;
    const bool taken = UiInput::Pointer(uiPhase, window, PointerId());

    SDL_Event e{};
    e.type = phase == Phase::Down ? SDL_FINGERDOWN : phase == Phase::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
    e.tfinger.fingerId = _finger;
    const glm::vec2 frame = UiDisplay::Size();
    e.tfinger.x = window.x / frame.x;
    e.tfinger.y = window.y / frame.y;
    e.tfinger.dx = delta.x / frame.x;
    e.tfinger.dy = delta.y / frame.y;
    e.tfinger.pressure = phase == Phase::Up ? 0.0f : 1.0f;
    GameInput::HandleEvent(e);
    return taken;
}

}  // namespace shark
