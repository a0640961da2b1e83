/*
 * Ties a window and its OpenGL back-end to the frame loop. Open creates both, reports the device's
 * abilities and registers handlers for the Input and Draw phases, plus the overlay pass if wanted.
 * From then on PollEvents passes window events on to listeners, and Draw renders, takes the
 * screenshot when its frame comes, and presents. The handlers capture this object, so the
 * destructor removes them before anything they use is torn down.
 */
#include "platform/render/WindowHost.h"

#include "platform/App.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Textures.h"

namespace shark {

bool WindowHost::Open(const DisplayOptions& options) {
    // Kept because PollEvents and Draw read the options on later frames.
    _options = options;
    const bool screenshot = !options.Screenshot.empty();
    WindowOptions w = options.Window;
    if (screenshot) {
        w.Hidden = true;
        w.VSync = false;  // nobody watches: draw the frames as fast as they come
    }
    _window = Window::Open(w, &_failure);
    if (_window) {
        _backend = GlBackend::Create(_window->IsEs());
        // The window opened without a failure, so a back-end that cannot be created is recorded as
        // a context failure.
        if (!_backend) _failure = Window::Failure::NoContext;
    }
    if (!_backend) {
        _window.reset();
        // A missing display says nothing about the graphics hardware, so Device is told only when
        // the context failed.
        if (_failure == Window::Failure::NoContext) Device::SetSupportsInstancing(false);
        return false;
    }
    Device::SetSupportsInstancing(_backend->SupportsInstancing());
    if (!_backend->SupportsInstancing()) Log::Error("[render] no instanced drawing on this device");
    Log::Info(Str("[render] ", _backend->Description(), ", drawable ", _window->DrawableSize().x, "x",
                  _window->DrawableSize().y));

    _inputHandler = App::Phase(FramePhase::Input).Add([this] { PollEvents(); });
    _drawHandler = App::Phase(FramePhase::Draw).Add([this] { Draw(); });
    if (options.FrameTimeOverlay)
        _overlayHandler = Graphics::OverlayPass().Add(
            [this](IRenderBackend&, glm::ivec2) { _overlay.Draw(Graphics::OverlaySprites()); });
    return true;
}

WindowHost::~WindowHost() {
    App::Phase(FramePhase::Input).Remove(_inputHandler);
    App::Phase(FramePhase::Draw).Remove(_drawHandler);
    Graphics::OverlayPass().Remove(_overlayHandler);
    // Needs the back-end alive, since its address is what the texture entries are matched by.
    if (_backend) Textures::ForgetBackend(*_backend);
    _backend.reset();  // while the context is still current
    _window.reset();
}

void WindowHost::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) Application::Quit();
        if (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
            // A held key repeats: only its first press may close a screen, so the next one is not closed too.
            if (!e.key.repeat && !(_options.BackKey && _options.BackKey())) Application::Quit();
        }
        // Listeners also get the quit and back-key events handled above.
        _events.Raise(e);
    }
}

void WindowHost::Draw() {
    _overlay.Record(Time::UnscaledDeltaTime());
    const bool screenshot = !_options.Screenshot.empty();
    const glm::ivec2 drawable = _window->DrawableSize();
    // A 540 × 960 window on a display scaled by 2 has a 1080 × 1920 drawable, but its screenshot
    // is still rendered at 540 × 960.
    const glm::ivec2 size = screenshot ? _options.Window.Size : drawable;
    Graphics::RenderFrame(*_backend, size);
    if (screenshot && Time::FrameCount() == _options.ScreenshotFrame) {
        // Read before Present and Swap, while the back-end still holds the frame just rendered.
        RgbaImage image = _backend->ReadPixels();
        // The picture is of the frame, not of its blending with whatever lies behind a window.
        for (std::size_t i = 3; i < image.Pixels.size(); i += 4) image.Pixels[i] = 255;
        _screenshotWritten = WritePng(_options.Screenshot, image);
        if (_screenshotWritten) {
            Log::Info(Str("[render] screenshot of frame ", Time::FrameCount(), ": ",
                          _options.Screenshot.string(), " (", image.Width, "x", image.Height, ")"));
        } else {
            Log::Error(Str("[render] could not write the screenshot ", _options.Screenshot.string()));
        }
        Application::Quit();
    }
    // Takes the real surface size, which can differ from the size rendered for a screenshot.
    _backend->Present(drawable);
    _window->Swap();
}

}  // namespace shark
