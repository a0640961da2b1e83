#pragma once
// The game's window and its OpenGL context (SDL2 + libepoxy). Asks for OpenGL 3.3 core first and
// OpenGL ES 3.0 second. With SDL_VIDEODRIVER=offscreen there is no visible window: SDL draws through
// EGL into a surface of its own, which is all screenshots need.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace shark {

struct WindowOptions {
    glm::ivec2 Size{540, 960};  // portrait, in window units (pixels unless the display scales)
    std::string Title = "Shark";
    bool VSync = true;
    bool Hidden = false;
};

class Window {
public:
    enum class Failure { None, NoDisplay, NoContext };

    // Null when there is no display or no usable context; `failure` says which, and the reason is logged.
    static std::unique_ptr<Window> Open(const WindowOptions& options, Failure* failure = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the drawable surface in pixels (larger than the window size on high-DPI screens).
    glm::ivec2 DrawableSize() const;
    bool IsEs() const { return _es; }
    SDL_Window* Handle() const { return _window; }
    void Swap();

private:
    Window() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _es = false;
};

}  // namespace shark
