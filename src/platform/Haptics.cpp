#include "platform/Haptics.h"

#include <SDL.h>

#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/Time.h"

namespace shark {

namespace {
Statics::Registrar reg("Haptics", &Haptics::Reset);

// SDL handles live here rather than in the header so that only this file sees SDL.
struct HapticDevice {
    SDL_Haptic* Haptic = nullptr;
    SDL_GameController* Controller = nullptr;
    bool HapticSubsystem = false;
    bool ControllerSubsystem = false;
};

HapticDevice& Dev() {
    static HapticDevice device;
    return device;
}

// Strength 0 … 1 and length of each pulse kind. A light impact is short and crisp; a soft impact is
// weaker but lasts longer, so it reads as a thud rather than a tick.
struct PulseShape {
    float Strength;
    Uint32 Milliseconds;
};
constexpr PulseShape LightShape{0.45f, 20};
constexpr PulseShape SoftShape{0.3f, 45};
}  // namespace

void Haptics::Pulse(HapticPulseKind kind) {
    _pulses.Push({kind, Time::RealtimeSinceStartup()});
    if (kind == HapticPulseKind::LightImpact) {
        ++_lightCount;
    } else {
        ++_softCount;
    }
    if (!_useDevices) return;
    if (!_deviceTried) OpenDevice();
    Play(kind);
}

std::size_t Haptics::Count(HapticPulseKind kind) {
    return kind == HapticPulseKind::LightImpact ? _lightCount : _softCount;
}

void Haptics::UseDevices(bool use) {
    _useDevices = use;
    if (!use) CloseDevice();
}

bool Haptics::DeviceOpen() {
    return Dev().Haptic != nullptr || Dev().Controller != nullptr;
}

void Haptics::OpenDevice() {
    _deviceTried = true;
    HapticDevice& d = Dev();
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        d.HapticSubsystem = true;
        if (SDL_NumHaptics() > 0) {
            d.Haptic = SDL_HapticOpen(0);
            if (d.Haptic && SDL_HapticRumbleInit(d.Haptic) != 0) {
                SDL_HapticClose(d.Haptic);
                d.Haptic = nullptr;
            }
        }
    }
    if (d.Haptic) {
        const char* name = SDL_HapticName(0);
        Log::Info(Str("[platform] haptics: ", name ? name : "haptic device"));
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        d.ControllerSubsystem = true;
        const int joysticks = SDL_NumJoysticks();
        for (int i = 0; i < joysticks && !d.Controller; ++i) {
            if (!SDL_IsGameController(i)) continue;
            SDL_GameController* c = SDL_GameControllerOpen(i);
            if (c && SDL_GameControllerHasRumble(c)) {
                d.Controller = c;
            } else if (c) {
                SDL_GameControllerClose(c);
            }
        }
    }
    if (d.Controller) {
        const char* name = SDL_GameControllerName(d.Controller);
        Log::Info(Str("[platform] haptics: rumble on ", name ? name : "game controller"));
    } else {
        Log::Info("[platform] haptics: no device; pulses are only recorded");
    }
}

void Haptics::Play(HapticPulseKind kind) {
    const PulseShape& shape = kind == HapticPulseKind::LightImpact ? LightShape : SoftShape;
    HapticDevice& d = Dev();
    if (d.Haptic) {
        // A failed pulse is not worth a log line per button press; the pulse is recorded anyway.
        (void)SDL_HapticRumblePlay(d.Haptic, shape.Strength, shape.Milliseconds);
    } else if (d.Controller) {
        const auto strength = static_cast<Uint16>(shape.Strength * 0xFFFF);
        // A light impact is a tick of the small high-frequency motor, a soft one a push of the big one.
        const Uint16 low = kind == HapticPulseKind::SoftImpact ? strength : 0;
        const Uint16 high = kind == HapticPulseKind::LightImpact ? strength : 0;
        (void)SDL_GameControllerRumble(d.Controller, low, high, shape.Milliseconds);
    }
}

void Haptics::CloseDevice() {
    HapticDevice& d = Dev();
    if (d.Haptic) SDL_HapticClose(d.Haptic);
    if (d.Controller) SDL_GameControllerClose(d.Controller);
    if (d.HapticSubsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    if (d.ControllerSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    d = HapticDevice{};
    _deviceTried = false;
}

void Haptics::Reset() {
    CloseDevice();
    _useDevices = false;
    _pulses.Clear();
    _lightCount = 0;
    _softCount = 0;
}

}  // namespace shark
