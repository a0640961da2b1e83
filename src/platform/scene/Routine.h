#pragma once
// Step-by-step routines: C++20 coroutines that a component starts and that wait a frame, a number of
// seconds of game time, or until a condition holds.
//
//   Routine Splash::LoadYourAsyncScene() {
//       auto op = SceneManager::LoadSceneAsync("game");
//       while (!op->IsDone()) co_await NextFrame{};
//       co_await WaitSeconds{1.0f};
//       Destroy(&GetGameObject());
//   }
//   ...  StartRoutine(LoadYourAsyncScene());
//
// Write routines as member functions (or free functions taking what they need by value). A lambda
// coroutine must not capture: the captures live in the lambda object, which is gone after the call.
//
// Every wait lasts at least until the next frame. Routines resume in the Scene phase after the Update
// calls, in the order they were started. WaitSeconds counts game time (Time::GameTime, scaled).

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/Ref.h"

namespace shark {

using RoutineId = std::uint64_t;

class Routine {
public:
    struct promise_type {
        // What the routine waits for; the runner checks these each frame.
        std::int64_t ResumeStep = 0;  // earliest Scene step to resume on
        double ResumeTime = 0.0;      // earliest game time to resume at
        std::function<bool()> Condition;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine over to the runner.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the first frame at least Frames frames later (at least one).
struct WaitFrames {
    int Frames = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the first frame at which Seconds of game time have passed (never in the same frame).
struct WaitSeconds {
    float Seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the condition holds; checked once per frame.
struct WaitUntil {
    std::function<bool()> Condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// The runner behind Component::StartRoutine: routines in start order, each tied to its owner's life.
class Routines {
public:
    // Runs the routine up to its first wait; returns its id (0 when it already finished or was empty).
    static RoutineId Start(const Object& owner, Routine routine);
    static void Stop(RoutineId id);
    static void StopOwnedBy(const Object& owner);
    // Resumes every routine whose wait is over; routines started meanwhile wait for the next step.
    static void RunStep();
    // Routines waiting (stopped ones left out).
    static std::size_t Count();
    static void Reset();

private:
    struct Entry {
        RoutineId Id = 0;
        Routine::Handle Handle;
        const Object* Owner = nullptr;
        std::shared_ptr<const ObjectLife> OwnerLife;
        bool Stopped = false;
    };
    static void Resume(Entry& e);
    static void Cleanup();

    static inline std::vector<Entry> _entries;
    static inline RoutineId _nextId = 0;
    static inline int _running = 0;
};

}  // namespace shark
