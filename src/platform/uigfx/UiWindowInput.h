#pragma once
// UiWindowInput: the window's side of the UI. It keeps UiDisplay at the size the frame is drawn at and
// turns the window's mouse and finger events into UiInput pointers.
//
// The frame is drawn in pixels, which on high-DPI screens outnumber the window units SDL reports the
// mouse in, so mouse positions are scaled by pixels per unit; fingers come as 0 … 1 over the window and
// are scaled by the frame size. Both keep SDL's top-left origin, as UiInput expects. SDL also reports
// every touch as a mouse event; those copies are left out, so a finger is seen once.
//
// A screenshot fixes the frame size whatever the window does; resizes then change nothing.

#include <SDL.h>

#include <glm/vec2.hpp>

#include "platform/Notification.h"

namespace shark {

class WindowHost;

class UiWindowInput {
public:
    static constexpr int MousePointer = 0;
    // Fingers are pointers FirstFingerPointer and up, so they never share an id with the mouse.
    static constexpr int FirstFingerPointer = 1;

    // `fixedFrame` non-zero: the frame is always drawn at that size (screenshots).
    explicit UiWindowInput(glm::ivec2 fixedFrame = glm::ivec2(0)) : _fixedFrame(fixedFrame) {}
    ~UiWindowInput();
    UiWindowInput(const UiWindowInput&) = delete;
    UiWindowInput& operator=(const UiWindowInput&) = delete;

    // Sizes the UI for the host's window and listens to its events until destroyed.
    void Attach(WindowHost& host);

    // The frame's size in pixels and the window's in its own units; non-positive sizes are ignored.
    void SetSize(glm::ivec2 framePixels, glm::ivec2 windowUnits);
    // Whether the UI took the event (a pointer the UI took, or one it had taken when it went down).
    bool Handle(const SDL_Event& e);

private:
    void Resize(SDL_Window* window);

    glm::ivec2 _fixedFrame;
    glm::vec2 _frame{0.0f};
    glm::vec2 _pixelsPerUnit{1.0f};
    WindowHost* _host = nullptr;
    HandlerId _handler = 0;
};

}  // namespace shark
