/*
 * Declares a small C-linkage slice of SDL2: start-up, input events, one window with its GL
 * context, file handles, gamepads, haptics and the audio driver's name. Input arrives through
 * SDL_PollEvent, which fills one SDL_Event; its type field says which member of the union to read.
 * Window, context, file and device types stay incomplete here, so callers hold them only as
 * pointers and hand them back to the matching destroy or close call. Enum values and struct
 * layouts are part of the contract with code written for SDL2, so changing an order or a width
 * breaks that code without a compile error.
 */
#pragma once
// The browser build's SDL2: the subset of SDL2's interface the engine layer calls, with SDL2's names,
// values and event layout, realised over the page (WebSdl.cpp: a canvas with a WebGL 2 context, DOM
// touch, mouse and keyboard events, the page's clock, the persistent profile folder; WebMixer.cpp: Web
// Audio). Only src/platform/ uses it, exactly as it uses SDL2 on the desktop; what a browser does not
// have (gamepad rumble, haptic devices) answers as "none here", as SDL2 does on a machine without them.

#include <cstddef>
#include <cstdint>

using Uint8 = std::uint8_t;
using Sint8 = std::int8_t;
using Uint16 = std::uint16_t;
using Sint16 = std::int16_t;
using Uint32 = std::uint32_t;
using Sint32 = std::int32_t;
using Uint64 = std::uint64_t;
using Sint64 = std::int64_t;

enum SDL_bool { SDL_FALSE = 0, SDL_TRUE = 1 };

// Subsystem flags are single bits, so several can be joined with | in one SDL_Init or
// SDL_InitSubSystem call.
#define SDL_INIT_AUDIO 0x00000010u
#define SDL_INIT_VIDEO 0x00000020u
#define SDL_INIT_HAPTIC 0x00001000u
#define SDL_INIT_GAMECONTROLLER 0x00002000u

#define SDL_RELEASED 0
#define SDL_PRESSED 1

#define SDL_BUTTON_LEFT 1
#define SDL_BUTTON_MIDDLE 2
#define SDL_BUTTON_RIGHT 3
// Turns a button number into its bit in a motion event's state mask: left (1) gives 1, middle (2)
// gives 2, right (3) gives 4. Button events carry the number itself, not this mask.
#define SDL_BUTTON(x) (1u << ((x)-1))
#define SDL_BUTTON_LMASK SDL_BUTTON(SDL_BUTTON_LEFT)
// All 32 bits set. SDL2 puts this in a mouse event's which field when the event was made from a
// touch, so code that handles fingers itself can skip the duplicate.
#define SDL_TOUCH_MOUSEID (static_cast<Uint32>(-1))

#define SDL_WINDOWPOS_CENTERED 0x2FFF0000u

extern "C" {

// As in SDL2, 0 means success and a negative value failure, with the reason in SDL_GetError.
int SDL_Init(Uint32 flags);
int SDL_InitSubSystem(Uint32 flags);
void SDL_QuitSubSystem(Uint32 flags);
void SDL_Quit(void);
const char* SDL_GetError(void);
void SDL_free(void* mem);
// By SDL2's contract the returned string belongs to the caller, who releases it with SDL_free, and
// null means failure.
char* SDL_GetPrefPath(const char* org, const char* app);
int SDL_OpenURL(const char* url);
// Milliseconds in 32 bits, which wrap after about 49 days; subtracting two readings as unsigned
// values still gives the right interval across the wrap.
Uint32 SDL_GetTicks(void);

struct SDL_version {
    Uint8 major, minor, patch;
};
void SDL_GetVersion(SDL_version* ver);

// ---- scancodes and keycodes (USB usage page values, as SDL2)
enum SDL_Scancode {
    // Scancodes name a key's position, not the character it types. Entries without a value count
    // on from the one before, so an insertion into a run shifts the rest of it.
    SDL_SCANCODE_UNKNOWN = 0,
    SDL_SCANCODE_A = 4,
    SDL_SCANCODE_B,
    SDL_SCANCODE_C,
    SDL_SCANCODE_D,
    SDL_SCANCODE_E,
    SDL_SCANCODE_F,
    SDL_SCANCODE_G,
    SDL_SCANCODE_H,
    SDL_SCANCODE_I,
    SDL_SCANCODE_J,
    SDL_SCANCODE_K,
    SDL_SCANCODE_L,
    SDL_SCANCODE_M,
    SDL_SCANCODE_N,
    SDL_SCANCODE_O,
    SDL_SCANCODE_P,
    SDL_SCANCODE_Q,
    SDL_SCANCODE_R,
    SDL_SCANCODE_S,
    SDL_SCANCODE_T,
    SDL_SCANCODE_U,
    SDL_SCANCODE_V,
    SDL_SCANCODE_W,
    SDL_SCANCODE_X,
    SDL_SCANCODE_Y,
    SDL_SCANCODE_Z,
    SDL_SCANCODE_1 = 30,
    SDL_SCANCODE_2,
    SDL_SCANCODE_3,
    SDL_SCANCODE_4,
    SDL_SCANCODE_5,
    SDL_SCANCODE_6,
    SDL_SCANCODE_7,
    SDL_SCANCODE_8,
    SDL_SCANCODE_9,
    // Zero follows nine here, giving 39, while SDLK_0 comes before SDLK_1. Digit arithmetic
    // written for keycodes therefore fails on scancodes.
    SDL_SCANCODE_0,
    SDL_SCANCODE_RETURN = 40,
    SDL_SCANCODE_ESCAPE = 41,
    SDL_SCANCODE_BACKSPACE = 42,
    SDL_SCANCODE_TAB = 43,
    SDL_SCANCODE_SPACE = 44,
    SDL_SCANCODE_GRAVE = 53,
    SDL_SCANCODE_RIGHT = 79,
    SDL_SCANCODE_LEFT = 80,
    SDL_SCANCODE_DOWN = 81,
    SDL_SCANCODE_UP = 82,
    SDL_SCANCODE_LCTRL = 224,
    SDL_SCANCODE_LSHIFT = 225,
    SDL_SCANCODE_LALT = 226,
    SDL_SCANCODE_RCTRL = 228,
    SDL_SCANCODE_RSHIFT = 229,
    SDL_SCANCODE_RALT = 230,
    SDL_SCANCODE_AC_BACK = 270,
    // An array bound for tables indexed by scancode, not a key.
    SDL_NUM_SCANCODES = 512
};

using SDL_Keycode = Sint32;
#define SDLK_SCANCODE_MASK (1 << 30)
// Keys without a character use their scancode with bit 30 set, which keeps them apart from
// character codes: right arrow is 79, so SDLK_RIGHT is 0x4000004F.
#define SDL_SCANCODE_TO_KEYCODE(X) ((X) | SDLK_SCANCODE_MASK)
enum {
    SDLK_UNKNOWN = 0,
    SDLK_RETURN = '\r',
    SDLK_ESCAPE = '\x1B',
    SDLK_BACKSPACE = '\b',
    SDLK_TAB = '\t',
    SDLK_SPACE = ' ',
    SDLK_BACKQUOTE = '`',
    SDLK_0 = '0',
    SDLK_1,
    SDLK_2,
    SDLK_3,
    SDLK_4,
    SDLK_5,
    SDLK_6,
    SDLK_7,
    SDLK_8,
    SDLK_9,
    // Letter keycodes are the lowercase characters even when Shift is held; the modifier is
    // reported in SDL_Keysym::mod.
    SDLK_a = 'a',
    SDLK_b,
    SDLK_c,
    SDLK_d,
    SDLK_e,
    SDLK_f,
    SDLK_g,
    SDLK_h,
    SDLK_i,
    SDLK_j,
    SDLK_k,
    SDLK_l,
    SDLK_m,
    SDLK_n,
    SDLK_o,
    SDLK_p,
    SDLK_q,
    SDLK_r,
    SDLK_s,
    SDLK_t,
    SDLK_u,
    SDLK_v,
    SDLK_w,
    SDLK_x,
    SDLK_y,
    SDLK_z,
    SDLK_RIGHT = SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_RIGHT),
    SDLK_LEFT = SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_LEFT),
    SDLK_DOWN = SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_DOWN),
    SDLK_UP = SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_UP),
    SDLK_LSHIFT = SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_LSHIFT),
    SDLK_AC_BACK = SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_AC_BACK)
};
// Bits that can be set together, so test them with &. KMOD_SHIFT (1 | 2) and KMOD_CTRL (0x40 |
// 0x80) match either side's key.
enum SDL_Keymod {
    KMOD_NONE = 0,
    KMOD_LSHIFT = 1,
    KMOD_RSHIFT = 2,
    KMOD_LCTRL = 0x40,
    KMOD_RCTRL = 0x80,
    KMOD_SHIFT = 3,
    KMOD_CTRL = 0xC0
};

struct SDL_Keysym {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 mod;
    Uint32 unused;
};

// ---- events (SDL2's type values and field names)
enum SDL_EventType {
    SDL_FIRSTEVENT = 0,
    SDL_QUIT = 0x100,
    SDL_WINDOWEVENT = 0x200,
    // Each group starts at a fixed value and counts up: SDL_KEYUP is 0x301 and SDL_TEXTINPUT
    // 0x303. SDL_TEXTEDITING must keep its place even if no code handles it, or SDL_TEXTINPUT
    // would move.
    SDL_KEYDOWN = 0x300,
    SDL_KEYUP,
    SDL_TEXTEDITING,
    SDL_TEXTINPUT,
    SDL_MOUSEMOTION = 0x400,
    SDL_MOUSEBUTTONDOWN,
    SDL_MOUSEBUTTONUP,
    SDL_MOUSEWHEEL,
    SDL_CONTROLLERAXISMOTION = 0x650,
    SDL_CONTROLLERBUTTONDOWN,
    SDL_CONTROLLERBUTTONUP,
    SDL_CONTROLLERDEVICEADDED,
    SDL_CONTROLLERDEVICEREMOVED,
    SDL_FINGERDOWN = 0x700,
    SDL_FINGERUP,
    SDL_FINGERMOTION
};

// Subtypes of SDL_WINDOWEVENT, carried in SDL_WindowEvent::event. That field is a Uint8, and the
// values run from 0 to 14.
enum SDL_WindowEventID {
    SDL_WINDOWEVENT_NONE,
    SDL_WINDOWEVENT_SHOWN,
    SDL_WINDOWEVENT_HIDDEN,
    SDL_WINDOWEVENT_EXPOSED,
    SDL_WINDOWEVENT_MOVED,
    SDL_WINDOWEVENT_RESIZED,
    SDL_WINDOWEVENT_SIZE_CHANGED,
    SDL_WINDOWEVENT_MINIMIZED,
    SDL_WINDOWEVENT_MAXIMIZED,
    SDL_WINDOWEVENT_RESTORED,
    SDL_WINDOWEVENT_ENTER,
    SDL_WINDOWEVENT_LEAVE,
    SDL_WINDOWEVENT_FOCUS_GAINED,
    SDL_WINDOWEVENT_FOCUS_LOST,
    SDL_WINDOWEVENT_CLOSE
};

using SDL_TouchID = Sint64;
using SDL_FingerID = Sint64;
using SDL_JoystickID = Sint32;

// The two fields every event struct below also begins with, so type and timestamp can be read
// before the kind of event is known.
struct SDL_CommonEvent {
    Uint32 type, timestamp;
};
struct SDL_WindowEvent {
    Uint32 type, timestamp, windowID;
    Uint8 event, padding1, padding2, padding3;
    Sint32 data1, data2;
};
struct SDL_KeyboardEvent {
    Uint32 type, timestamp, windowID;
    // state is SDL_PRESSED or SDL_RELEASED; a nonzero repeat marks a key-down produced by holding
    // the key.
    Uint8 state, repeat, padding2, padding3;
    SDL_Keysym keysym;
};
struct SDL_TextInputEvent {
    Uint32 type, timestamp, windowID;
    // UTF-8 text with its closing zero, so at most 31 bytes fit in one event.
    char text[32];
};
struct SDL_MouseMotionEvent {
    // state holds the buttons down during the move, as SDL_BUTTON masks; xrel and yrel are the
    // distance from the previous position.
    Uint32 type, timestamp, windowID, which, state;
    Sint32 x, y, xrel, yrel;
};
struct SDL_MouseButtonEvent {
    Uint32 type, timestamp, windowID, which;
    Uint8 button, state, clicks, padding1;
    Sint32 x, y;
};
struct SDL_MouseWheelEvent {
    Uint32 type, timestamp, windowID, which;
    Sint32 x, y;
    Uint32 direction;
};
struct SDL_ControllerAxisEvent {
    Uint32 type, timestamp;
    SDL_JoystickID which;
    Uint8 axis, padding1, padding2, padding3;
    // The full signed 16-bit range, -32768 to 32767, with the stick's rest position near 0.
    Sint16 value;
    Uint16 padding4;
};
struct SDL_ControllerButtonEvent {
    Uint32 type, timestamp;
    SDL_JoystickID which;
    Uint8 button, state, padding1, padding2;
};
struct SDL_ControllerDeviceEvent {
    Uint32 type, timestamp;
    // In SDL2 this is a device index for SDL_CONTROLLERDEVICEADDED but an instance id for
    // SDL_CONTROLLERDEVICEREMOVED, so the two must not be compared directly.
    Sint32 which;
};
struct SDL_TouchFingerEvent {
    Uint32 type, timestamp;
    SDL_TouchID touchId;
    SDL_FingerID fingerId;
    // SDL2 gives finger positions as fractions of the window, not pixels: x = 0.5 in a window 800
    // wide is 400. Mouse events use window coordinates instead.
    float x, y, dx, dy, pressure;
    Uint32 windowID;
};
struct SDL_QuitEvent {
    Uint32 type, timestamp;
};

// Every member starts with the same Uint32 type, which is what makes reading type first valid
// whichever event was stored.
union SDL_Event {
    Uint32 type;
    SDL_CommonEvent common;
    SDL_WindowEvent window;
    SDL_KeyboardEvent key;
    SDL_TextInputEvent text;
    SDL_MouseMotionEvent motion;
    SDL_MouseButtonEvent button;
    SDL_MouseWheelEvent wheel;
    SDL_ControllerAxisEvent caxis;
    SDL_ControllerButtonEvent cbutton;
    SDL_ControllerDeviceEvent cdevice;
    SDL_TouchFingerEvent tfinger;
    SDL_QuitEvent quit;
    // Fixes the union at 56 bytes, above its largest member, the 48-byte finger event.
    Uint8 padding[56];
};

// Returns 1 with an event taken from the queue, or 0 when it is empty, so callers loop until 0 to
// drain a frame's input.
int SDL_PollEvent(SDL_Event* event);

// ---- the window: the page's canvas; the GL context: WebGL 2 on it
struct SDL_Window;
using SDL_GLContext = void*;
enum SDL_WindowFlags : Uint32 {
    SDL_WINDOW_FULLSCREEN = 0x1,
    SDL_WINDOW_OPENGL = 0x2,
    SDL_WINDOW_SHOWN = 0x4,
    SDL_WINDOW_HIDDEN = 0x8,
    SDL_WINDOW_RESIZABLE = 0x20,
    SDL_WINDOW_ALLOW_HIGHDPI = 0x2000
};
enum SDL_GLattr {
    SDL_GL_RED_SIZE,
    SDL_GL_GREEN_SIZE,
    SDL_GL_BLUE_SIZE,
    SDL_GL_ALPHA_SIZE,
    SDL_GL_BUFFER_SIZE,
    SDL_GL_DOUBLEBUFFER,
    SDL_GL_DEPTH_SIZE,
    SDL_GL_STENCIL_SIZE,
    // The jump to 17 keeps SDL2's numbering over attributes that are not declared here; the four
    // that follow are 18 to 21.
    SDL_GL_CONTEXT_MAJOR_VERSION = 17,
    SDL_GL_CONTEXT_MINOR_VERSION,
    SDL_GL_CONTEXT_EGL,
    SDL_GL_CONTEXT_FLAGS,
    SDL_GL_CONTEXT_PROFILE_MASK
};
enum SDL_GLprofile {
    SDL_GL_CONTEXT_PROFILE_CORE = 1,
    SDL_GL_CONTEXT_PROFILE_COMPATIBILITY = 2,
    SDL_GL_CONTEXT_PROFILE_ES = 4
};

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags);
void SDL_DestroyWindow(SDL_Window* window);
void SDL_GetWindowSize(SDL_Window* window, int* w, int* h);
SDL_Window* SDL_GetWindowFromID(Uint32 id);
// SDL2 expects attributes to be set before the window and context are created, since they describe
// the context to be made.
int SDL_GL_SetAttribute(SDL_GLattr attr, int value);
SDL_GLContext SDL_GL_CreateContext(SDL_Window* window);
void SDL_GL_DeleteContext(SDL_GLContext context);
int SDL_GL_MakeCurrent(SDL_Window* window, SDL_GLContext context);
SDL_Window* SDL_GL_GetCurrentWindow(void);
SDL_GLContext SDL_GL_GetCurrentContext(void);
int SDL_GL_SetSwapInterval(int interval);
// The size in pixels, for the GL viewport. It can exceed SDL_GetWindowSize on a high-density
// display, so the two are not interchangeable.
void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h);
void SDL_GL_SwapWindow(SDL_Window* window);

// ---- files (the audio loader reads clips through these)
struct SDL_RWops;
SDL_RWops* SDL_RWFromFile(const char* file, const char* mode);
int SDL_RWclose(SDL_RWops* context);

// ---- gamepads and haptics: the page offers none
struct SDL_GameController;
struct SDL_Haptic;
enum SDL_GameControllerAxis {
    // Invalid is -1 so that the first real axis is 0; the buttons below follow the same pattern.
    SDL_CONTROLLER_AXIS_INVALID = -1,
    SDL_CONTROLLER_AXIS_LEFTX,
    SDL_CONTROLLER_AXIS_LEFTY
};
enum SDL_GameControllerButton {
    SDL_CONTROLLER_BUTTON_INVALID = -1,
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B
};
int SDL_NumJoysticks(void);
SDL_bool SDL_IsGameController(int joystick_index);
SDL_GameController* SDL_GameControllerOpen(int joystick_index);
// Takes the instance id found in controller events, not the joystick index that
// SDL_GameControllerOpen takes.
SDL_GameController* SDL_GameControllerFromInstanceID(SDL_JoystickID joyid);
void SDL_GameControllerClose(SDL_GameController* gamecontroller);
const char* SDL_GameControllerName(SDL_GameController* gamecontroller);
SDL_bool SDL_GameControllerHasRumble(SDL_GameController* gamecontroller);
int SDL_GameControllerRumble(SDL_GameController* gamecontroller, Uint16 low, Uint16 high, Uint32 ms);
int SDL_NumHaptics(void);
const char* SDL_HapticName(int device_index);
SDL_Haptic* SDL_HapticOpen(int device_index);
void SDL_HapticClose(SDL_Haptic* haptic);
int SDL_HapticRumbleInit(SDL_Haptic* haptic);
int SDL_HapticRumblePlay(SDL_Haptic* haptic, float strength, Uint32 length);

// ---- audio
const char* SDL_GetCurrentAudioDriver(void);

}  // extern "C"
