#pragma once
// Frame time. The application calls Time::BeginFrame() once at the top of every frame; everything else
// reads the values. The clock behind it is real (SystemClock) in the window build and a fixed 60 Hz
// clock in headless runs and tests, so a seeded headless run sees exactly the same times every run.

#include <chrono>
#include <cstdint>
#include <memory>

namespace shark {

class IClock {
public:
    virtual ~IClock() = default;
    // Seconds since the clock started (real time since start-up).
    virtual double RealtimeSinceStartup() const = 0;
    // Called once per frame; returns the frame's delta time in seconds.
    virtual double BeginFrame() = 0;
};

// Wall-clock time on a steady clock. Long stalls (a debugger, a window drag) are cut to MaxDelta so the
// simulation never takes one huge step.
class SystemClock : public IClock {
public:
    static constexpr double MaxDelta = 1.0 / 3.0;
    SystemClock();
    double RealtimeSinceStartup() const override;
    double BeginFrame() override;

private:
    std::chrono::steady_clock::time_point _start;
    double _last = 0.0;
};

// Every frame lasts exactly Step seconds; real time advances with the frames (and with Advance).
class FixedClock : public IClock {
public:
    explicit FixedClock(double step = 1.0 / 60.0) : _step(step) {}
    double RealtimeSinceStartup() const override { return _realtime; }
    double BeginFrame() override {
        _realtime += _step;
        return _step;
    }
    // Moves real time on without a frame (tests of time-outs measured in real time).
    void Advance(double seconds) { _realtime += seconds; }
    double Step() const { return _step; }

private:
    double _step;
    double _realtime = 0.0;
};

class Time {
public:
    // Installs the clock; frame count, game time and delta start again from zero.
    static void UseClock(std::unique_ptr<IClock> clock);
    static IClock& Clock();

    // Advances to the next frame.
    static void BeginFrame();

    // Seconds of the current frame (scaled by TimeScale).
    static float DeltaTime() { return static_cast<float>(_deltaTime); }
    static float UnscaledDeltaTime() { return static_cast<float>(_unscaledDeltaTime); }
    // Game time: sum of the scaled frame deltas.
    static double GameTime() { return _gameTime; }
    // Frames begun so far; the first frame is frame 1.
    static std::int64_t FrameCount() { return _frameCount; }
    static double RealtimeSinceStartup();

    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }

    // Back to a fresh fixed 60 Hz clock.
    static void Reset();

private:
    static inline double _deltaTime = 0.0;
    static inline double _unscaledDeltaTime = 0.0;
    static inline double _gameTime = 0.0;
    static inline std::int64_t _frameCount = 0;
    static inline float _timeScale = 1.0f;
};

}  // namespace shark
