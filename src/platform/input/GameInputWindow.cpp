/*
 * Connects a window host to GameInput: Attach subscribes to the host's events, adds the stick
 * overlay and starts SDL's gamepad subsystem, and Detach undoes all of it. Handle does its own
 * work on size and gamepad events first and then passes the event on. The host has to outlive the
 * attachment, since Detach, also run by the destructor, reaches back into it.
 */
#include "platform/input/GameInputWindow.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/input/GameInput.h"
#include "platform/input/StickOverlay.h"
#include "platform/render/Graphics.h"
#include "platform/render/WindowHost.h"

namespace shark {

GameInputWindow::~GameInputWindow() {
    Detach();
}

void GameInputWindow::Attach(WindowHost& host) {
    Detach();
    _host = &host;
    Rescale(SDL_GL_GetCurrentWindow());
    _events = host.Events().Add([this](const SDL_Event& e) { Handle(e); });
    _overlay = Graphics::OverlayPass().Add(
        [](IRenderBackend&, glm::ivec2 size) { StickOverlay::Draw(Graphics::OverlaySprites(), size); });
    // SDL announces every pad already plugged in with a device-added event once this is up.
    _controllerSubsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_controllerSubsystem) Log::Warning(Str("[input] no gamepads: ", SDL_GetError()));
}

void GameInputWindow::Detach() {
    if (_host) _host->Events().Remove(_events);
    Graphics::OverlayPass().Remove(_overlay);
    _host = nullptr;
    _events = _overlay = 0;
    // Pads are closed while the subsystem they belong to is still up.
    for (SDL_GameController* pad : _pads) SDL_GameControllerClose(pad);
    _pads.clear();
    if (_controllerSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _controllerSubsystem = false;
}

void GameInputWindow::Rescale(SDL_Window* window) {
    if (!window) return;
    glm::ivec2 units(0), pixels(0);
    SDL_GetWindowSize(window, &units.x, &units.y);
    SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
    // With a zero size there is no usable ratio, so the old scale stays. 1600 pixels over 800
    // units gives 2.
    if (units.x > 0 && units.y > 0 && pixels.x > 0 && pixels.y > 0)
        GameInput::SetPointerScale(glm::vec2(pixels) / glm::vec2(units));
}

void GameInputWindow::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                Rescale(SDL_GetWindowFromID(e.window.windowID));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (_controllerSubsystem) {
                // `which` is a device index here and an instance id on removal. SDL sends
                // controller axis and button events only for pads that are open.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                    _pads.push_back(pad);
                    const char* name = SDL_GameControllerName(pad);
                    Log::Info(Str("[input] gamepad: ", name ? name : "unnamed"));
                }
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) {
                const auto it = std::find(_pads.begin(), _pads.end(), pad);
                // Only pads opened by this object are closed by it.
                if (it != _pads.end()) {
                    SDL_GameControllerClose(pad);
                    _pads.erase(it);
                }
            }
            break;
        default:
            break;
    }
    if (!GameInput::IsKeyboardBack(e)) GameInput::HandleEvent(e);
}

}  // namespace shark
