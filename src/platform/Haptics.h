#pragma once
// Haptic pulses: the two kinds the game asks for, light impact (buttons, eating) and soft impact
// (hunters nearby).
//
// Every pulse is recorded with its kind and the real time since start-up, whether or not a device plays
// it, so tests and headless runs can count pulses. A device is looked for only after UseDevices(true)
// (the window build), and then lazily at the first pulse: SDL's haptic device first, else the first
// game controller that can rumble. No device, or any SDL failure, leaves pulses recorded but silent.

#include <array>
#include <cstddef>

namespace shark {

enum class HapticPulseKind { LightImpact, SoftImpact };

struct HapticPulse {
    HapticPulseKind Kind = HapticPulseKind::LightImpact;
    double Time = 0.0;  // real time since start-up, seconds
};

// The most recent pulses, oldest first, in a fixed ring: a pulse on every bite must not touch the heap.
template <std::size_t Capacity>
class PulseHistory {
public:
    std::size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    const HapticPulse& operator[](std::size_t i) const { return _ring[(_first + i) % Capacity]; }
    const HapticPulse& back() const { return (*this)[_count - 1]; }

    void Push(const HapticPulse& pulse) {
        _ring[(_first + _count) % Capacity] = pulse;
        if (_count < Capacity) {
            ++_count;
        } else {
            _first = (_first + 1) % Capacity;
        }
    }
    void Clear() { _first = _count = 0; }

private:
    std::array<HapticPulse, Capacity> _ring{};
    std::size_t _first = 0;
    std::size_t _count = 0;
};

class Haptics {
public:
    // Most recent pulses kept in Pulses(); the totals in Count() have no limit.
    static constexpr std::size_t HistoryLimit = 256;

    static void LightImpact() { Pulse(HapticPulseKind::LightImpact); }
    static void SoftImpact() { Pulse(HapticPulseKind::SoftImpact); }
    static void Pulse(HapticPulseKind kind);

    static const PulseHistory<HistoryLimit>& Pulses() { return _pulses; }
    static std::size_t Count(HapticPulseKind kind);
    static std::size_t Count() { return _lightCount + _softCount; }

    // Lets pulses reach a physical device. Off by default, so tests and headless runs never touch one.
    static void UseDevices(bool use);
    // True once a device was opened and can play pulses.
    static bool DeviceOpen();

    // Closes any device and forgets every pulse.
    static void Reset();

private:
    static void OpenDevice();
    static void CloseDevice();
    static void Play(HapticPulseKind kind);

    static inline PulseHistory<HistoryLimit> _pulses;
    static inline std::size_t _lightCount = 0;
    static inline std::size_t _softCount = 0;
    static inline bool _useDevices = false;
    static inline bool _deviceTried = false;
};

}  // namespace shark
