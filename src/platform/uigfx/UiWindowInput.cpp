/*
 * Feeds SDL window events to the UI: mouse and finger events become UiInput::Pointer calls in
 * frame pixels, and size changes go to UiDisplay. Attach measures the window and hooks Handle to
 * the host; SetSize keeps the scale Handle converts positions with. The host must outlive this
 * object, whose destructor removes the handler from it.
 */
#include "platform/uigfx/UiWindowInput.h"

#include "platform/render/WindowHost.h"
#include "platform/ui/UiDisplay.h"
#include "platform/ui/UiInput.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

namespace shark {

UiWindowInput::~UiWindowInput() {
    if (_host) _host->Events().Remove(_handler);
}

void UiWindowInput::Attach(WindowHost& host) {
    // Leaving the earlier host first keeps a second Attach from delivering each event twice.
    if (_host) _host->Events().Remove(_handler);
    _host = &host;
    // Desktop windows have no notch; SDL 2.26 reports no safe area, so a phone port sets its own (the
    // browser build's does in Resize).
    UiDisplay::SetSafeInsets(glm::vec4(0.0f));
    Resize(SDL_GL_GetCurrentWindow());
    _handler = host.Events().Add([this](const SDL_Event& e) { Handle(e); });
}

void UiWindowInput::SetSize(glm::ivec2 framePixels, glm::ivec2 windowUnits) {
    // A fixed frame replaces only the pixel size, so the scale still follows the real window: 1080
    // pixels over 540 units gives 2.
    if (_fixedFrame != glm::ivec2(0)) framePixels = _fixedFrame;
    // An empty size keeps the last good scale and avoids dividing by zero.
    if (framePixels.x <= 0 || framePixels.y <= 0 || windowUnits.x <= 0 || windowUnits.y <= 0) return;
    _frame = glm::vec2(framePixels);
    _pixelsPerUnit = _frame / glm::vec2(windowUnits);
    UiDisplay::SetSize(_frame);
}

void UiWindowInput::Resize(SDL_Window* window) {
    if (!window) {
        // Without a window the fixed frame serves as both sizes, giving scale 1; if none is set,
        // SetSize ignores the zeros.
        SetSize(_fixedFrame, _fixedFrame);
        return;
    }
    glm::ivec2 units(0), pixels(0);
    SDL_GetWindowSize(window, &units.x, &units.y);
    SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
    SetSize(pixels, units);
#ifdef __EMSCRIPTEN__
    // A phone's browser tells the page where its notch, corners and home bar are.
    const glm::vec4 insets = web::SafeInsets();
    UiDisplay::SetSafeInsets(insets * glm::vec4(_pixelsPerUnit, _pixelsPerUnit));
#endif
}

bool UiWindowInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                Resize(SDL_GetWindowFromID(e.window.windowID));
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events under this id; the finger cases handle
            // them, so taking both would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            return UiInput::Pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                    glm::vec2(e.button.x, e.button.y) * _pixelsPerUnit, MousePointer);
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held, so hovering sends nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return false;
            return UiInput::Pointer(PointerPhase::Move, glm::vec2(e.motion.x, e.motion.y) * _pixelsPerUnit,
                                    MousePointer);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
            // Finger ids are large arbitrary numbers; the low bits tell the fingers of one hand apart.
            const int id = FirstFingerPointer + static_cast<int>(e.tfinger.fingerId & 0xffff);
            // SDL gives finger positions as fractions of the window, so they scale by the frame,
            // not by _pixelsPerUnit: 0.5 across 1080 pixels is 540.
            return UiInput::Pointer(phase, glm::vec2(e.tfinger.x, e.tfinger.y) * _frame, id);
        }
        default:
            return false;
    }
}

}  // namespace shark
