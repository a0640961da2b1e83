// The browser build's SDL2 (see include/SDL.h): the window is the page's canvas "#canvas", its context
// WebGL 2, events come from the DOM, the preference folder is /profile (kept in the browser's storage
// by the page, see page/shark-page.js).
//
// Touch: only the first finger down drives the game (the stick or a tap) until it lifts; fingers added
// meanwhile are ignored, as a one-thumb game wants. Touches never scroll or zoom the page: their default
// handling is cancelled here and by the page's CSS (touch-action: none).

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <sys/stat.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

struct SDL_Window {
    int CssWidth = 0, CssHeight = 0;
    int PixelWidth = 0, PixelHeight = 0;
};

struct SDL_RWops {
    std::FILE* File = nullptr;
};

namespace {
constexpr const char* CanvasSelector = "#canvas";
constexpr Uint32 WindowId = 1;

std::string& ErrorText() {
    static std::string text;
    return text;
}
int Fail(const char* why) {
    ErrorText() = why;
    return -1;
}

std::deque<SDL_Event>& Queue() {
    static std::deque<SDL_Event> queue;
    return queue;
}
void Push(const SDL_Event& e) {
    // A page left in the background for long keeps no unbounded backlog of moves.
    if (Queue().size() < 4096) Queue().push_back(e);
}

SDL_Window* theWindow = nullptr;
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE theContext = 0;
bool callbacksSet = false;
bool fingerDown = false;
long primaryFinger = -1;
float lastFingerX = 0.0f, lastFingerY = 0.0f;
bool mouseHeld = false;
int glProfile = 0;

Uint32 Now() {
    return static_cast<Uint32>(emscripten_get_now());
}

// Phones of pixel ratio 3 would ask for over 2.5 million pixels a frame; two pixels per CSS pixel look
// as sharp at arm's length. The page's address can set another limit (?scale=1 for the lightest).
double MaxPixelRatio() {
    // clang-format off
    static const double limit = EM_ASM_DOUBLE({
        var v = parseFloat(new URLSearchParams(location.search).get("scale"));
        return v > 0 ? v : 2;
    });
    // clang-format on
    return limit;
}

// The canvas fills the page (its CSS), and its pixels follow the CSS size times the device's pixel
// ratio (up to MaxPixelRatio), so the picture is sharp on phones. True when anything changed.
bool MeasureCanvas(SDL_Window& w) {
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size(CanvasSelector, &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS)
        return false;
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), MaxPixelRatio());
    const int cw = std::max(1, static_cast<int>(std::lround(cssW)));
    const int ch = std::max(1, static_cast<int>(std::lround(cssH)));
    const int pw = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int ph = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    if (cw == w.CssWidth && ch == w.CssHeight && pw == w.PixelWidth && ph == w.PixelHeight) return false;
    w.CssWidth = cw;
    w.CssHeight = ch;
    w.PixelWidth = pw;
    w.PixelHeight = ph;
    emscripten_set_canvas_element_size(CanvasSelector, pw, ph);
    return true;
}

void PushWindowEvent(Uint8 id, int a = 0, int b = 0) {
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.timestamp = Now();
    e.window.windowID = WindowId;
    e.window.event = id;
    e.window.data1 = a;
    e.window.data2 = b;
    Push(e);
}

SDL_Scancode ScancodeOf(const char* code) {
    struct Entry {
        const char* Code;
        SDL_Scancode Scancode;
    };
    static const Entry table[] = {
        {"ArrowLeft", SDL_SCANCODE_LEFT},     {"ArrowRight", SDL_SCANCODE_RIGHT},
        {"ArrowUp", SDL_SCANCODE_UP},         {"ArrowDown", SDL_SCANCODE_DOWN},
        {"Escape", SDL_SCANCODE_ESCAPE},      {"Enter", SDL_SCANCODE_RETURN},
        {"NumpadEnter", SDL_SCANCODE_RETURN}, {"Tab", SDL_SCANCODE_TAB},
        {"Space", SDL_SCANCODE_SPACE},        {"Backspace", SDL_SCANCODE_BACKSPACE},
        {"Backquote", SDL_SCANCODE_GRAVE},    {"ShiftLeft", SDL_SCANCODE_LSHIFT},
        {"ShiftRight", SDL_SCANCODE_RSHIFT},  {"ControlLeft", SDL_SCANCODE_LCTRL},
        {"ControlRight", SDL_SCANCODE_RCTRL}, {"AltLeft", SDL_SCANCODE_LALT},
        {"AltRight", SDL_SCANCODE_RALT},      {"BrowserBack", SDL_SCANCODE_AC_BACK},
    };
    for (const Entry& e : table)
        if (std::strcmp(code, e.Code) == 0) return e.Scancode;
    if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == 0)
        return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (code[3] - 'A'));
    if (std::strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9' && code[6] == 0)
        return code[5] == '0' ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (code[5] - '1'));
    return SDL_SCANCODE_UNKNOWN;
}

SDL_Keycode KeycodeOf(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return 'a' + (s - SDL_SCANCODE_A);
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return '1' + (s - SDL_SCANCODE_1);
    switch (s) {
        case SDL_SCANCODE_0:
            return '0';
        case SDL_SCANCODE_RETURN:
            return SDLK_RETURN;
        case SDL_SCANCODE_ESCAPE:
            return SDLK_ESCAPE;
        case SDL_SCANCODE_BACKSPACE:
            return SDLK_BACKSPACE;
        case SDL_SCANCODE_TAB:
            return SDLK_TAB;
        case SDL_SCANCODE_SPACE:
            return SDLK_SPACE;
        case SDL_SCANCODE_GRAVE:
            return SDLK_BACKQUOTE;
        case SDL_SCANCODE_UNKNOWN:
            return SDLK_UNKNOWN;
        default:
            return SDL_SCANCODE_TO_KEYCODE(s);
    }
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* k, void*) {
    const SDL_Scancode code = ScancodeOf(k->code);
    if (code == SDL_SCANCODE_UNKNOWN) return EM_FALSE;
    SDL_Event e{};
    e.key.type = type == EMSCRIPTEN_EVENT_KEYDOWN ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.timestamp = Now();
    e.key.windowID = WindowId;
    e.key.state = type == EMSCRIPTEN_EVENT_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = k->repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = KeycodeOf(code);
    e.key.keysym.mod = static_cast<Uint16>((k->shiftKey ? KMOD_LSHIFT : 0) | (k->ctrlKey ? KMOD_LCTRL : 0));
    Push(e);
    // The keys the game reads would otherwise scroll the page or move the focus.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* m, void*) {
    SDL_Event e{};
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        e.motion.type = SDL_MOUSEMOTION;
        e.motion.timestamp = Now();
        e.motion.windowID = WindowId;
        e.motion.which = 0;
        e.motion.state = mouseHeld ? SDL_BUTTON_LMASK : 0;
        e.motion.x = m->targetX;
        e.motion.y = m->targetY;
        e.motion.xrel = m->movementX;
        e.motion.yrel = m->movementY;
        Push(e);
        return EM_FALSE;
    }
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (m->button == 0) {
        if (!down && !mouseHeld) return EM_FALSE;  // a press that began outside the canvas
        mouseHeld = down;
    }
    e.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.timestamp = Now();
    e.button.windowID = WindowId;
    e.button.which = 0;
    e.button.button = static_cast<Uint8>(m->button == 0   ? SDL_BUTTON_LEFT
                                         : m->button == 1 ? SDL_BUTTON_MIDDLE
                                                          : SDL_BUTTON_RIGHT);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = m->targetX;
    e.button.y = m->targetY;
    Push(e);
    return down ? EM_TRUE : EM_FALSE;
}

void PushFinger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.timestamp = Now();
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = primaryFinger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.dx = x - lastFingerX;
    e.tfinger.dy = y - lastFingerY;
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    e.tfinger.windowID = WindowId;
    lastFingerX = x;
    lastFingerY = y;
    Push(e);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* t, void*) {
    if (!theWindow) return EM_TRUE;
    const float w = static_cast<float>(std::max(1, theWindow->CssWidth));
    const float h = static_cast<float>(std::max(1, theWindow->CssHeight));
    for (int i = 0; i < t->numTouches; ++i) {
        const EmscriptenTouchPoint& p = t->touches[i];
        if (!p.isChanged) continue;
        const float x = std::clamp(static_cast<float>(p.targetX) / w, 0.0f, 1.0f);
        const float y = std::clamp(static_cast<float>(p.targetY) / h, 0.0f, 1.0f);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (fingerDown) continue;  // a second finger
            fingerDown = true;
            primaryFinger = p.identifier;
            lastFingerX = x;
            lastFingerY = y;
            PushFinger(SDL_FINGERDOWN, x, y);
        } else if (fingerDown && p.identifier == primaryFinger) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                PushFinger(SDL_FINGERMOTION, x, y);
            } else {
                PushFinger(SDL_FINGERUP, x, y);
                fingerDown = false;
            }
        }
    }
    // No scrolling, zooming, synthesised mouse clicks or context menus under the game.
    return EM_TRUE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    return EM_FALSE;
}
EM_BOOL OnFocus(int, const EmscriptenFocusEvent*, void*) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    return EM_FALSE;
}

void InstallCallbacks() {
    if (callbacksSet) return;
    callbacksSet = true;
    const char* doc = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    const char* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(doc, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(doc, nullptr, EM_TRUE, OnKey);
    emscripten_set_mousedown_callback(CanvasSelector, nullptr, EM_TRUE, OnMouse);
    // Moves and the release are heard on the whole page, so a drag that leaves the canvas still ends.
    emscripten_set_mouseup_callback(doc, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(CanvasSelector, nullptr, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(CanvasSelector, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(CanvasSelector, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(CanvasSelector, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(CanvasSelector, nullptr, EM_TRUE, OnTouch);
    emscripten_set_blur_callback(win, nullptr, EM_TRUE, OnBlur);
    emscripten_set_focus_callback(win, nullptr, EM_TRUE, OnFocus);
}
}  // namespace

extern "C" {

int SDL_Init(Uint32 flags) {
    return SDL_InitSubSystem(flags);
}
int SDL_InitSubSystem(Uint32 flags) {
    if (flags & (SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER)) return 0;  // none on the page: counts say 0
    return 0;
}
void SDL_QuitSubSystem(Uint32) {}
void SDL_Quit(void) {}
const char* SDL_GetError(void) {
    return ErrorText().c_str();
}
void SDL_free(void* mem) {
    std::free(mem);
}

char* SDL_GetPrefPath(const char*, const char*) {
    // The page mounts the browser's persistent storage here before the game starts.
    ::mkdir("/profile", 0777);
    return strdup("/profile/");
}

int SDL_OpenURL(const char* url) {
    if (!url) return Fail("no address");
    MAIN_THREAD_EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url);
    return 0;
}

Uint32 SDL_GetTicks(void) {
    return Now();
}

void SDL_GetVersion(SDL_version* ver) {
    // The SDL2 interface level this back-end follows.
    if (ver) *ver = SDL_version{2, 26, 0};
}

int SDL_PollEvent(SDL_Event* event) {
    if (theWindow && MeasureCanvas(*theWindow))
        PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, theWindow->CssWidth, theWindow->CssHeight);
    if (Queue().empty()) return 0;
    if (event) *event = Queue().front();
    Queue().pop_front();
    return 1;
}

SDL_Window* SDL_CreateWindow(const char* title, int, int, int, int, Uint32) {
    if (theWindow) {
        Fail("the page has one canvas");
        return nullptr;
    }
    if (title) emscripten_set_window_title(title);
    theWindow = new SDL_Window();
    if (!MeasureCanvas(*theWindow) && theWindow->CssWidth == 0) {
        delete theWindow;
        theWindow = nullptr;
        Fail("the page has no canvas #canvas");
        return nullptr;
    }
    InstallCallbacks();
    return theWindow;
}

void SDL_DestroyWindow(SDL_Window* window) {
    if (window && window == theWindow) {
        delete theWindow;
        theWindow = nullptr;
    }
}

void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
    if (w) *w = window ? window->CssWidth : 0;
    if (h) *h = window ? window->CssHeight : 0;
}

SDL_Window* SDL_GetWindowFromID(Uint32 id) {
    return id == WindowId ? theWindow : nullptr;
}

int SDL_GL_SetAttribute(SDL_GLattr attr, int value) {
    if (attr == SDL_GL_CONTEXT_PROFILE_MASK) glProfile = value;
    return 0;
}

SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
    if (!window) {
        Fail("no window");
        return nullptr;
    }
    // The page has WebGL 2, which is OpenGL ES 3.0: a desktop profile is refused, as a phone would.
    if (glProfile != SDL_GL_CONTEXT_PROFILE_ES) {
        Fail("the browser offers OpenGL ES 3.0 (WebGL 2) only");
        return nullptr;
    }
    if (theContext) return reinterpret_cast<SDL_GLContext>(theContext);
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    theContext = emscripten_webgl_create_context(CanvasSelector, &attrs);
    if (theContext <= 0) {
        theContext = 0;
        Fail("the browser gives no WebGL 2 context");
        return nullptr;
    }
    emscripten_webgl_make_context_current(theContext);
    return reinterpret_cast<SDL_GLContext>(theContext);
}

void SDL_GL_DeleteContext(SDL_GLContext context) {
    if (context && reinterpret_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context) == theContext) {
        emscripten_webgl_destroy_context(theContext);
        theContext = 0;
    }
}

int SDL_GL_MakeCurrent(SDL_Window*, SDL_GLContext context) {
    if (!context) return 0;
    return emscripten_webgl_make_context_current(
               reinterpret_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context)) == EMSCRIPTEN_RESULT_SUCCESS
               ? 0
               : Fail("cannot make the context current");
}

SDL_Window* SDL_GL_GetCurrentWindow(void) {
    return theContext ? theWindow : nullptr;
}
SDL_GLContext SDL_GL_GetCurrentContext(void) {
    return reinterpret_cast<SDL_GLContext>(theContext);
}

int SDL_GL_SetSwapInterval(int interval) {
    // The browser shows a frame after each animation-frame callback: always in step with the display.
    return interval == 0 ? Fail("the page always draws in step with the display") : 0;
}

void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h) {
    if (w) *w = window ? window->PixelWidth : 0;
    if (h) *h = window ? window->PixelHeight : 0;
}

void SDL_GL_SwapWindow(SDL_Window*) {}

SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
    std::FILE* f = file ? std::fopen(file, mode ? mode : "rb") : nullptr;
    if (!f) {
        Fail("cannot open the file");
        return nullptr;
    }
    return new SDL_RWops{f};
}

int SDL_RWclose(SDL_RWops* context) {
    if (!context) return -1;
    if (context->File) std::fclose(context->File);
    delete context;
    return 0;
}

// The page reads no gamepads and has no haptic device: the calls answer as on a machine without them.
int SDL_NumJoysticks(void) {
    return 0;
}
SDL_bool SDL_IsGameController(int) {
    return SDL_FALSE;
}
SDL_GameController* SDL_GameControllerOpen(int) {
    return nullptr;
}
SDL_GameController* SDL_GameControllerFromInstanceID(SDL_JoystickID) {
    return nullptr;
}
void SDL_GameControllerClose(SDL_GameController*) {}
const char* SDL_GameControllerName(SDL_GameController*) {
    return nullptr;
}
SDL_bool SDL_GameControllerHasRumble(SDL_GameController*) {
    return SDL_FALSE;
}
int SDL_GameControllerRumble(SDL_GameController*, Uint16, Uint16, Uint32) {
    return -1;
}
int SDL_NumHaptics(void) {
    return 0;
}
const char* SDL_HapticName(int) {
    return nullptr;
}
SDL_Haptic* SDL_HapticOpen(int) {
    return nullptr;
}
void SDL_HapticClose(SDL_Haptic*) {}
int SDL_HapticRumbleInit(SDL_Haptic*) {
    return -1;
}
int SDL_HapticRumblePlay(SDL_Haptic*, float, Uint32) {
    return -1;
}

}  // extern "C"

// SDL_RWops reading, for the mixer's clip loader.
std::FILE* SharkWebFileOf(SDL_RWops* ops) {
    return ops ? ops->File : nullptr;
}
