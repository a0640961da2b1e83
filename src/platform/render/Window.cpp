/*
 * Opens an SDL window with an OpenGL context and closes both again. Open starts SDL's video
 * subsystem, sets the surface attributes, creates the window, then tries a desktop context and
 * after it an ES one. The Window object owns whatever has been made so far, so an early return
 * cleans up through the destructor.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include "platform/Log.h"

namespace shark {

namespace {
// SDL keeps these attributes between calls, so each attempt sets profile and version afresh before
// creating the context.
void* TryContext(SDL_Window* window, bool es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    return SDL_GL_CreateContext(window);
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, Failure* failure) {
    auto fail = [&](Failure f, const std::string& line) -> std::unique_ptr<Window> {
        Log::Error(line);
        if (failure) *failure = f;
        return nullptr;
    };
    if (failure) *failure = Failure::None;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(Failure::NoDisplay, Str("[render] no display (", SDL_GetError(), ")"));

    // Made only after the subsystem has started, because the destructor always quits it; the two
    // calls stay paired on every path.
    std::unique_ptr<Window> w(new Window());
    // SDL reads these when it creates the window, so they have to come first.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Hidden) flags |= SDL_WINDOW_HIDDEN;
    w->_window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.Size.x, options.Size.y, flags);
    if (!w->_window) {
        const std::string why = SDL_GetError();
        return fail(Failure::NoDisplay, Str("[render] no window (", why, ")"));
    }
    w->_context = TryContext(w->_window, false);
    if (!w->_context) {
        // Copied before the second attempt can overwrite it; the log then gives the reason desktop
        // OpenGL failed.
        const std::string why = SDL_GetError();
        w->_context = TryContext(w->_window, true);
        w->_es = w->_context != nullptr;
        if (!w->_context)
            return fail(Failure::NoContext,
                        Str("[render] no OpenGL 3.3 or OpenGL ES 3.0 context (", why, ")"));
    }
    SDL_GL_MakeCurrent(w->_window, w->_context);
    // Adaptive sync where the driver has it, plain v-sync otherwise.
    if (options.VSync) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    return w;
}

// The context goes before its window, and the subsystem last.
Window::~Window() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

void Window::Swap() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace shark
