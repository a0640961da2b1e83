#pragma once
// GameInputWindow: the window's side of GameInput. It hands the window host's events to GameInput,
// opens gamepads as they come, keeps the mouse scale right on high-DPI windows, and draws the touch
// stick in the overlay pass.
//
// Attach it after UiWindowInput, so the UI hears of a touch first and the stick can ask whether the UI
// took it (GameInput also checks again at its next sample, so the order is a nicety, not a must).
//
// The keyboard's back keys are the host's: it routes them through DisplayOptions::BackKey, which must
// be GameInput::RouteBack so that a press reaches the screens exactly once; they are skipped here.
// Gamepad B has no such route in the host and goes through GameInput::HandleEvent.

#include <vector>

#include <SDL.h>

#include <glm/vec2.hpp>

#include "platform/Notification.h"

namespace shark {

class WindowHost;

class GameInputWindow {
public:
    GameInputWindow() = default;
    ~GameInputWindow();
    GameInputWindow(const GameInputWindow&) = delete;
    GameInputWindow& operator=(const GameInputWindow&) = delete;

    void Attach(WindowHost& host);
    void Detach();

    // One event as the host raises it.
    void Handle(const SDL_Event& e);

private:
    void Rescale(SDL_Window* window);

    WindowHost* _host = nullptr;
    HandlerId _events = 0;
    HandlerId _overlay = 0;
    bool _controllerSubsystem = false;
    std::vector<SDL_GameController*> _pads;
};

}  // namespace shark
