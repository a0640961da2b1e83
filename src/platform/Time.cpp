/*
 * Supplies frame times from one replaceable clock, which starts as a FixedClock and is never null.
 * BeginFrame asks the clock for a delta, scales it and adds it to the game time.
 */
#include "platform/Time.h"

#include <algorithm>

#include "platform/Statics.h"

namespace shark {

namespace {
std::unique_ptr<IClock>& ClockSlot() {
    static std::unique_ptr<IClock> clock = std::make_unique<FixedClock>();
    return clock;
}

Statics::Registrar reg("Time", &Time::Reset);
}  // namespace

SystemClock::SystemClock() : _start(std::chrono::steady_clock::now()) {}

double SystemClock::RealtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

double SystemClock::BeginFrame() {
    const double now = RealtimeSinceStartup();
    // After a 2 second stall the delta is 1/3. _last still moves to now, so the rest is dropped,
    // not spread over later frames.
    const double delta = std::clamp(now - _last, 0.0, MaxDelta);
    _last = now;
    return delta;
}

void Time::UseClock(std::unique_ptr<IClock> clock) {
    ClockSlot() = clock ? std::move(clock) : std::make_unique<FixedClock>();
    _deltaTime = _unscaledDeltaTime = _gameTime = 0.0;
    _frameCount = 0;
}

IClock& Time::Clock() { return *ClockSlot(); }

void Time::BeginFrame() {
    _unscaledDeltaTime = ClockSlot()->BeginFrame();
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _gameTime += _deltaTime;
    ++_frameCount;
}

double Time::RealtimeSinceStartup() { return ClockSlot()->RealtimeSinceStartup(); }

void Time::Reset() {
    // UseClock leaves the time scale alone, so it is restored here.
    _timeScale = 1.0f;
    UseClock(std::make_unique<FixedClock>());
}

}  // namespace shark
