#pragma once
// The windowed game: opens the window and the OpenGL back-end, reads the window's events in the Input
// phase (closing it quits; so do Escape and the phone's back key, unless BackKey takes them), draws
// every frame in the Draw phase and presents it. With a screenshot file set, the frame of that number
// is written as a PNG and the game stops.
//
// When there is no display or no usable OpenGL context, Open fails with one log line, and the caller
// carries on headless; a missing context or missing instancing is also told to Device, which the
// splash reads.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include <SDL.h>

#include "platform/Notification.h"
#include "platform/render/FrameTimeOverlay.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Window.h"

namespace shark {

struct DisplayOptions {
    WindowOptions Window;
    // Written at the end of frame ScreenshotFrame (frames count from 1), then the game quits. The
    // frame is drawn at exactly Window.Size, whatever the display's scale.
    std::filesystem::path Screenshot;
    std::int64_t ScreenshotFrame = 1;
    bool FrameTimeOverlay = false;
    // Escape or the phone's back key goes here first (an open screen closes); the game quits when this
    // is unset or returns false.
    std::function<bool()> BackKey;
};

class WindowHost {
public:
    WindowHost() = default;
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // False (logged once) when the window or the context cannot be had.
    bool Open(const DisplayOptions& options);
    bool IsOpen() const { return _backend != nullptr; }
    Window::Failure LastFailure() const { return _failure; }

    // Every window-system event, after the host has looked at it; the input layer listens here.
    Notification<const SDL_Event&>& Events() { return _events; }

    // Whether a requested screenshot was written (false before its frame, or when writing failed).
    bool ScreenshotWritten() const { return _screenshotWritten; }
    IRenderBackend* Backend() const { return _backend.get(); }

private:
    void PollEvents();
    void Draw();

    DisplayOptions _options;
    std::unique_ptr<Window> _window;
    std::unique_ptr<GlBackend> _backend;
    Window::Failure _failure = Window::Failure::None;
    Notification<const SDL_Event&> _events;
    FrameTimeOverlay _overlay;
    HandlerId _inputHandler = 0, _drawHandler = 0, _overlayHandler = 0;
    bool _screenshotWritten = false;
};

}  // namespace shark
